#include "merge_board/chest_grid_object.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level_play/board/board_test_support.h"
#include "merge_board/cash_grid_object.h"
#include "merge_board/spawn_controller.h"
#include "presentation/hovering_text_canvas_controller.h"

namespace {

using board_test::BoardTest;
using board_test::Placed;
constexpr GridObjectType Hook = GridObjectType::Hook;
constexpr GridObjectType Chest = GridObjectType::Chest;
constexpr GridObjectType Cash = GridObjectType::Cash;

struct SavedObject {
    GridObjectType type;
    int level;
    int x, z;
    int hitCount;
};

class ChestTapTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        tokens += Drovmark::onTransactionRecorded.Subscribe([this](const TransactionData& t) { sources.push_back(t.source); });
    }
    // Every prize is cash of the chest's level, unless a test says otherwise.
    static void Prizes(const std::string& rows = R"({"chestLevel":1,"cashProbability":100,"upperLevelProbability":0,"hookLevel":0},{"chestLevel":2,"cashProbability":100,"upperLevelProbability":0,"hookLevel":0})") {
        SetTable(RemoteKey::CHEST_REWARD_PROBABILITY, R"({"chestPrizeDataList":[)" + rows + "]}");
    }
    static void SaveWithHits(const std::vector<SavedObject>& objects) {
        std::string json = R"({"HarpoonSerializables":[)";
        for (size_t i = 0; i < objects.size(); ++i) {
            const auto& o = objects[i];
            json += (i ? "," : "") + fmt::format(R"({{"Level":{},"GridX":{},"GridZ":{},"HitCount":{},"ObjectType":{}}})",
                                                 o.level, o.x, o.z, o.hitCount, static_cast<int>(o.type));
        }
        VeskPrefAdapter::SetString(GridManager::PLAYERS_PREF, json + "]}");
    }
    // The app closes and starts again on the same preferences.
    void Restart() {
        world->Quit();
        tokens.Clear();
        world.reset();
        GridManager::ResetInstanceField();
        world = std::make_unique<engine::World>();
        StartCore();
        BuildScene();
    }
    void Tap(DragNDropObjectController* obj) {
        ASSERT_NE(obj, nullptr);
        const glm::vec2 p = PressPoint(*obj);
        engine::Input::InjectPointerDown(0, p);
        world->Step(kFrame);
        engine::Input::InjectPointerUp(0, p);
        world->Step(kFrame);
        // Past the chest's double-touch guard.
        Wait(0.25f);
    }
    ChestGridObject* ChestAt(int x, int z) const { return dynamic_cast<ChestGridObject*>(At(x, z)); }
    int CountOnBoard(const std::string& what) const {
        int n = 0;
        for (Grid* cell : board->gridController()->AllGrids()) n += Describe(cell->GridX, cell->GridZ) == what;
        return n;
    }
    void FillBoard() {
        int level = 1;
        for (Grid* c : board->gridController()->AllGrids())
            if (c->IsGridAvailable()) board->SpawnGridObject(Hook, level++, c);
        ASSERT_FALSE(board->gridController()->IsAnyGridAvailable());
    }

    std::vector<std::string> sources;
};

// A chest of level 2 holds three prizes: the first two go to random free cells and the chest
// stays; the third takes the chest's own cell and the chest is gone.
TEST_F(ChestTapTest, EachTapGivesOnePrizeAndTheLastTakesTheChestsCell) {
    Prizes();
    Build({{Chest, 2, 0, 0}, {Hook, 1, 4, 1}});
    ChestGridObject* chest = ChestAt(0, 0);
    ASSERT_NE(chest, nullptr);
    ASSERT_EQ(chest->prizesLeft(), 3);
    for (int tap = 1; tap <= 2; ++tap) {
        SCOPED_TRACE("tap " + std::to_string(tap));
        Tap(chest);
        EXPECT_EQ(ChestAt(0, 0), chest) << "the chest stays";
        EXPECT_EQ(chest->prizesLeft(), 3 - tap);
        EXPECT_EQ(CountOnBoard("Cash 2"), tap) << "a prize in a free cell";
        EXPECT_EQ(Describe(4, 1), "Hook 1");
        const glm::vec3 home = Cell(0, 0)->transform().position();
        EXPECT_NEAR(chest->transform().position().x, home.x, 1e-3f) << "back in its cell";
        EXPECT_NEAR(chest->transform().position().z, home.z, 1e-3f);
    }
    Tap(chest);
    EXPECT_EQ(Describe(0, 0), "Cash 2") << "the last prize in the chest's cell";
    EXPECT_EQ(CountOnBoard("Cash 2"), 3);
    EXPECT_FALSE(chest->gameObject().activeSelf()) << "back in its pool";
    ASSERT_EQ(Count("on_chest_open"), 3);
    const EventData& e = *Last("on_chest_open");
    EXPECT_EQ(IntParam(e, "ChestLevel"), 2);
    EXPECT_EQ(IntParam(e, "PrizeLevel"), 2);
    EXPECT_EQ(StringParam(e, "PrizeType"), "Cash");
    EXPECT_EQ(VeskPrefAdapter::GetString(GridManager::PLAYERS_PREF, ""), board->SaveText());
}

// On a full board a chest that keeps prizes cannot open; its last prize needs no free cell.
TEST_F(ChestTapTest, AFullBoardRefusesAPrizeThatNeedsAFreeCell) {
    struct Case {
        const char* why;
        int prizesLeft;
        std::string text;
        std::string cellAfter;
    };
    const Case cases[] = {
        {"two prizes left", 2, "THERE IS NO SPACE", "Chest 1"},
        {"the last prize", 1, "", "Cash 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Prizes();
        SaveWithHits({{Chest, 1, 0, 0, c.prizesLeft}});
        BuildScene();
        auto* hover = HoveringTextCanvasController::Create(*world);
        FillBoard();
        Tap(At(0, 0));
        EXPECT_EQ(hover->playing() ? hover->text()->text() : "", c.text);
        EXPECT_EQ(Describe(0, 0), c.cellAfter);
        if (auto* chest = ChestAt(0, 0)) {
            EXPECT_EQ(chest->prizesLeft(), c.prizesLeft) << "nothing used up";
        }
        EXPECT_EQ(Count("on_chest_open"), c.text.empty() ? 1 : 0);
        TearDown();
        SetUp();
    }
}

// A hook prize that works out at level 0 (the best hook ever is level 1 and the upper roll
// missed) gives nothing: the tap is not used up and even a last prize leaves the chest.
TEST_F(ChestTapTest, APrizeOfLevelZeroUsesUpNoTapAndNeverRemovesTheChest) {
    for (int left : {2, 1}) {
        SCOPED_TRACE(std::to_string(left) + " prizes left");
        Prizes(R"({"chestLevel":1,"cashProbability":0,"upperLevelProbability":0,"hookLevel":0})");
        SaveWithHits({{Chest, 1, 0, 0, left}, {Hook, 1, 4, 1, 0}});
        BuildScene();
        ASSERT_EQ(SpawnController::GetMaxHookLevel(), 1);
        ChestGridObject* chest = ChestAt(0, 0);
        ASSERT_NE(chest, nullptr);
        Tap(chest);
        EXPECT_EQ(ChestAt(0, 0), chest);
        EXPECT_TRUE(chest->gameObject().activeSelf());
        EXPECT_EQ(chest->prizesLeft(), left);
        EXPECT_EQ(CountOnBoard("-"), 8) << "nothing spawned";
        EXPECT_EQ(Count("on_chest_open"), 0);
        TearDown();
        SetUp();
    }
}

// Collected or sold, cash pays its CASH_GRID_MONEY factor (5 for level 2) times the hook
// price (100) under "grid_cash", leaves the board and the board is saved without it.
TEST_F(ChestTapTest, CashPaysItsValueWhenTappedOrSold) {
    for (bool sell : {false, true}) {
        SCOPED_TRACE(sell ? "sold" : "tapped");
        Build({{Cash, 2, 0, 0}, {Hook, 1, 1, 0}, {Hook, 1, 2, 0}});
        auto* cash = dynamic_cast<CashGridObject*>(At(0, 0));
        ASSERT_NE(cash, nullptr);
        const int before = currency->money();
        sources.clear();
        if (sell)
            DragTo(cash, TrashPoint());
        else
            Tap(cash);
        EXPECT_EQ(currency->money() - before, 500);
        EXPECT_EQ(sources, std::vector<std::string>{"grid_cash"});
        EXPECT_EQ(At(0, 0), nullptr);
        EXPECT_FALSE(cash->gameObject().activeSelf()) << "back in its pool";
        EXPECT_EQ(board->SaveList().HarpoonSerializables.size(), 2u);
        EXPECT_EQ(VeskPrefAdapter::GetString(GridManager::PLAYERS_PREF, ""), board->SaveText());
        TearDown();
        SetUp();
    }
}

// A drag-state change releases every board object: cash that nobody pressed stays put.
TEST_F(ChestTapTest, CashNobodyPressedIsNotCollectedByAReleaseOfTheBoard) {
    Build({{Cash, 2, 0, 0}, {Hook, 1, 1, 0}});
    const int before = currency->money();
    At(0, 0)->OnRelease();
    EXPECT_EQ(Describe(0, 0), "Cash 2");
    EXPECT_EQ(currency->money(), before);
}

// The prizes a chest has left are saved with the board and come back at the next start; an
// older save without a count, or a count above the chest's, gives the catalogue's.
TEST_F(ChestTapTest, ThePrizesLeftSurviveARestart) {
    Prizes();
    Build({{Chest, 2, 0, 0}, {Hook, 1, 4, 1}});
    Tap(ChestAt(0, 0));
    ASSERT_EQ(ChestAt(0, 0)->prizesLeft(), 2);
    Restart();
    ASSERT_NE(ChestAt(0, 0), nullptr);
    EXPECT_EQ(ChestAt(0, 0)->prizesLeft(), 2) << "never refilled";
    EXPECT_EQ(CountOnBoard("Cash 2"), 1);

    struct Case {
        int saved;
        int restored;
    };
    for (const Case c : {Case{1, 1}, Case{3, 3}, Case{0, 3}, Case{9, 3}, Case{-2, 3}}) {
        SCOPED_TRACE("saved " + std::to_string(c.saved));
        SaveWithHits({{Chest, 2, 1, 1, c.saved}});
        Restart();
        ASSERT_NE(ChestAt(1, 1), nullptr);
        EXPECT_EQ(ChestAt(1, 1)->prizesLeft(), c.restored);
        EXPECT_NE(board->SaveText().find(R"("HitCount":)" + std::to_string(c.restored)), std::string::npos);
    }
}

}  // namespace
