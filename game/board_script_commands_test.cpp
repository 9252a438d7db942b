/*
 * Tests the script commands that play the merge board by finger, from parsing their words to the
 * resulting cells. A small script context stands in for the runner: it steps the world and runs
 * delayed actions at their frames, so a drag goes through the real input path. One group uses a
 * bare board, one checks argument parsing without any world, and the last drags in the full game
 * scene and reads the merge back after a restart.
 */
#include "merge_board/board_script_commands.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/screen.h"
#include "engine/script_commands.h"
#include "game/flow_test_support.h"
#include "level_play/board/grid_test_support.h"

namespace {

using grid_test::GridTest;
using Strings = std::vector<std::string>;

// Plays actions at their frames as the runner does: due actions first, then the frame.
class FakeScript : public engine::ScriptContext {
public:
    explicit FakeScript(engine::World& w) : world_(w) {}
    engine::World& world() override { return world_; }
    int64_t frame() const override { return frame_; }
    // Delays count from the current frame. The multimap keeps actions for the same frame in the
    // order they were added.
    void Later(int frames, engine::ScriptAction action) override { pending_.emplace(frame_ + frames, std::move(action)); }
    void Fail(const std::string& message) override { failures.push_back(message); }
    void Quit() override {}

    // The action itself runs at once, before the first step. After each step the frame number
    // rises and the actions due at it run: one put off by 2 from frame 0 runs after the second
    // step. Actions due beyond the last frame stay pending for a later Run.
    void Run(const engine::ScriptAction& action, int frames) {
        action(*this);
        for (int i = 0; i < frames; ++i) {
            world_.Step(1.f / 60.f);
            ++frame_;
            auto due = pending_.equal_range(frame_);
            // Due actions are copied out and erased before they run, because an action may call
            // Later and change the map while the range is still in use.
            std::vector<engine::ScriptAction> now;
            for (auto it = due.first; it != due.second; ++it) now.push_back(it->second);
            pending_.erase(due.first, due.second);
            for (auto& a : now) a(*this);
        }
    }
    Strings failures;

private:
    engine::World& world_;
    int64_t frame_ = 0;
    std::multimap<int64_t, engine::ScriptAction> pending_;
};

class BoardScriptTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        // Set before a test calls Start, so the board is built with an empty list of buyable cells
        // from the remote values.
        Remote({{"buyable_grids_data", R"({"buyableGridsList":[]})"}});
        RegisterBoardScriptCommands();
    }
    // Goes through the text form, so each drag also exercises the parser. A failed ASSERT leaves
    // this helper but not the calling test.
    void DragCell(int c1, int r1, int c2, int r2, FakeScript& script) {
        auto parse = engine::ScriptCommands::Parse(
            {"drag-cell", std::to_string(c1), std::to_string(r1), std::to_string(c2), std::to_string(r2)});
        ASSERT_TRUE(parse.ok()) << parse.error;
        // Three frames more than the move itself, leaving room for the press, the release and the
        // board's reaction.
        script.Run(parse.action, DragCellMoveFrames + 3);
    }
};

TEST_F(BoardScriptTest, EveryCellAndTheTrashAreOnTheScreenOfAFullBoard) {
    GridManager::SetBuyablePref(3);
    Start();
    // Confirms that the saved value really produced the five-row board; with fewer rows the checks
    // below would pass without covering the lowest or highest cells.
    ASSERT_EQ(cells()->rowsBuilt(), 5);
    auto* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto onScreen = [&](glm::vec3 world) {
        glm::vec3 p = camera->WorldToScreenPoint(world);
        // A point behind the camera can still project inside the screen's width and height, so the
        // depth must be positive too.
        return p.z > 0 && p.x > 0 && p.y > 0 && p.x < engine::Screen::width() && p.y < engine::Screen::height();
    };
    for (Grid* cell : cells()->AllGrids()) {
        EXPECT_TRUE(onScreen(cell->transform().position())) << cell->gameObject().name();
        EXPECT_TRUE(CellDropScreenPoint(cell->GridX, cell->GridZ).has_value());
    }
    EXPECT_TRUE(onScreen(board->trashGrid()->transform().position()));
}

// The finger presses on the object, moves over the other cell and lets go: a move into an
// empty cell, a switch, and a merge of two level-1 hooks into a level-2 hook.
TEST_F(BoardScriptTest, DragCellMovesSwitchesAndMergesThroughTheInputPath) {
    Start();
    ClearBoard();
    Place(GridObjectType::Hook, 1, 0, 0);
    Place(GridObjectType::Hook, 1, 3, 1);
    Place(GridObjectType::Hook, 4, 2, 0);
    FakeScript script(*world);

    DragCell(0, 0, 1, 1, script);
    EXPECT_EQ(ObjectAt(0, 0), nullptr);
    ASSERT_NE(ObjectAt(1, 1), nullptr);
    EXPECT_EQ(ObjectAt(1, 1)->GetLevelOfGridObject(), 1);

    // Levels 4 and 1 cannot merge, so they change places: the level-1 hook is now in 2,0, which is
    // where the next drag picks it up to merge with the one in 3,1.
    DragCell(2, 0, 1, 1, script);
    ASSERT_NE(ObjectAt(2, 0), nullptr);
    EXPECT_EQ(ObjectAt(2, 0)->GetLevelOfGridObject(), 1) << "switched";
    EXPECT_EQ(ObjectAt(1, 1)->GetLevelOfGridObject(), 4);

    DragCell(2, 0, 3, 1, script);
    EXPECT_EQ(ObjectAt(2, 0), nullptr);
    ASSERT_NE(ObjectAt(3, 1), nullptr);
    EXPECT_EQ(ObjectAt(3, 1)->GetLevelOfGridObject(), 2);
    EXPECT_TRUE(script.failures.empty());
    // The save is compared as exact text, so the order of the cells and of the fields counts. The
    // two entries are the switched level-4 hook and the merged level-2 one.
    EXPECT_EQ(VeskPrefAdapter::GetString(GridManager::PLAYERS_PREF, ""),
              R"({"HarpoonSerializables":[{"Level":4,"GridX":1,"GridZ":1,"HitCount":0,"ObjectType":0},)"
              R"({"Level":2,"GridX":3,"GridZ":1,"HitCount":0,"ObjectType":0}]})");
}

TEST_F(BoardScriptTest, DragCellFromAnEmptyCellFails) {
    Start();
    ClearBoard();
    FakeScript script(*world);
    DragCell(1, 0, 2, 0, script);
    // The words parse well, as the parser does not look at the board; the empty cell is found when
    // the action runs and is reported through Fail.
    ASSERT_EQ(script.failures.size(), 1u);
    EXPECT_NE(script.failures[0].find("no object in cell 1,0"), std::string::npos);
}

TEST(BoardScriptParseTest, RejectsBadArguments) {
    RegisterBoardScriptCommands();
    // Covers a missing number, a word that is no number, a column past the last (5, where 4 is
    // accepted below) and negative columns and rows, for both commands.
    const std::vector<Strings> bad = {
        {"drag-cell", "0", "0", "1"}, {"drag-cell", "0", "0", "1", "x"}, {"drag-cell", "5", "0", "1", "0"},
        {"drag-cell", "0", "-1", "1", "0"}, {"drag-cell", "0", "0", "-1", "0"},
        {"tap-cell", "0"}, {"tap-cell", "0", "x"}, {"tap-cell", "5", "0"}, {"tap-cell", "0", "-1"},
    };
    for (const auto& words : bad) EXPECT_FALSE(engine::ScriptCommands::Parse(words).ok()) << words.back();
    EXPECT_TRUE(engine::ScriptCommands::Parse({"drag-cell", "0", "0", "4", "3"}).ok());
    EXPECT_TRUE(engine::ScriptCommands::Parse({"tap-cell", "4", "3"}).ok());
}

// The board inside the game's own scene: a merge made by the finger is there again after a
// restart, in the dump.
class BoardInGameSceneTest : public flow_test::FlowTest {};

TEST_F(BoardInGameSceneTest, AMergeMadeByDragCellSurvivesARestart) {
    RegisterBoardScriptCommands();
    StartGame();
    ASSERT_NE(engine::Camera::main(), nullptr) << "the game scene's camera looks at the board";
    auto* board = GridManager::Instance();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->IsInit());
    // Empties the unlocked cells, so the two hooks placed next are the only objects there to
    // merge.
    for (Grid* cell : board->gridController()->AllGrids())
        if (auto* o = cell->GetCurrentDragObjectController(); o && !cell->IsLock()) o->DestroyThis();
    board->SpawnGridObject(GridObjectType::Hook, 1, board->gridController()->GetGridByXZ(1, 0));
    board->SpawnGridObject(GridObjectType::Hook, 1, board->gridController()->GetGridByXZ(3, 0));

    FakeScript script(*world);
    auto parse = engine::ScriptCommands::Parse({"drag-cell", "1", "0", "3", "0"});
    ASSERT_TRUE(parse.ok());
    script.Run(parse.action, DragCellMoveFrames + 3);
    EXPECT_TRUE(script.failures.empty());

    // Imitates a restart within one process. The old world must be gone before the new one is
    // made, and the board's static instance is reset by hand because it does not belong to the
    // world. The core is started before the game, and the saved values are what carries the merge
    // across.
    world->Quit();
    world.reset();
    GridManager::ResetInstanceField();
    world = std::make_unique<engine::World>();
    StartCore();
    StartGame();
    const auto dump = engine::StateDump::Collect()["board"];
    std::vector<std::string> objects;
    for (const auto& cell : dump)
        if (!cell["object"].is_null())
            objects.push_back(std::to_string(cell["col"].get<int>()) + "," + std::to_string(cell["row"].get<int>()) + " " +
                              cell["object"]["type"].get<std::string>() + " " +
                              std::to_string(cell["object"]["level"].get<int>()));
    // Each entry reads "column,row type level". A single entry shows that the merged hook came
    // back and that neither level-1 hook did.
    EXPECT_EQ(objects, (Strings{"3,0 Hook 2"}));
}

}  // namespace
