#include "merge_board/grid_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/state_dump.h"
#include "engine/testing/log_capture.h"
#include "level_play/board/grid_test_support.h"
#include "merge_board/grid_model_controller.h"

namespace {

using grid_test::GridTest;
using Strings = std::vector<std::string>;


class GridManagerTest : public GridTest {
protected:
    static std::string SavedBoard() { return VeskPrefAdapter::GetString(GridManager::PLAYERS_PREF, ""); }
    static void SaveBoard(const std::string& text) { VeskPrefAdapter::SetString(GridManager::PLAYERS_PREF, text); }
};

TEST_F(GridManagerTest, FirstStartPlacesOneLevelOneHookAtTheEndOfTheFirstFrameWithoutSnapshot) {
    Build();
    EXPECT_EQ(cells()->GetAllDragObject().size(), 0u) << "placed at the end of the first frame";
    world->Step(kFrame);
    Strings layout = Layout();
    EXPECT_EQ(std::count(layout.begin(), layout.end(), "Hook 1"), 1);
    EXPECT_EQ(std::count(layout.begin(), layout.end(), "-"), 9);
    EXPECT_TRUE(board->IsInit());
    EXPECT_EQ(CountEvents("grid_objects_data"), 0);
}

// The save is the unlocked cells' objects in array order (column outer), compact, members
// exactly as the store has always had them; a chest's HitCount is the prizes it has left.
TEST_F(GridManagerTest, SavesTheBoardTextExactly) {
    Start();
    ClearBoard();
    Place(GridObjectType::Hook, 3, 4, 0);
    Place(GridObjectType::Chest, 1, 2, 1);
    Place(GridObjectType::Cash, 2, 0, 1);

    EXPECT_EQ(SavedBoard(),
              R"({"HarpoonSerializables":[)"
              R"({"Level":2,"GridX":0,"GridZ":1,"HitCount":0,"ObjectType":2},)"
              R"({"Level":1,"GridX":2,"GridZ":1,"HitCount":2,"ObjectType":1},)"
              R"({"Level":3,"GridX":4,"GridZ":0,"HitCount":0,"ObjectType":0}]})");
}

TEST_F(GridManagerTest, ARestartPutsTheSavedBoardBackAndSendsTheSnapshot) {
    SaveBoard(R"({"HarpoonSerializables":[{"Level":3,"GridX":4,"GridZ":0,"HitCount":0,"ObjectType":0}]})");
    Start();
    Strings expected(10, "-");
    expected[8] = "Hook 3";  // cell (4, 0)
    EXPECT_EQ(Layout(), expected);
    ASSERT_NE(LastEvent("grid_objects_data"), nullptr);
    const EventData& e = *LastEvent("grid_objects_data");
    ASSERT_EQ(e.key_string[0], "gridData");
    // Remote column 0 is array column 4.
    EXPECT_EQ(e.value_string[0], "0,3;0;|0;0;|0;0;|0;0;|0;0;|");
}

TEST_F(GridManagerTest, AnEmptiedBoardSavesAsEmptySoRemovedObjectsStayGone) {
    Start();
    ClearBoard();
    Place(GridObjectType::Hook, 4, 1, 0);
    Place(GridObjectType::Chest, 2, 3, 1);
    ASSERT_NE(SavedBoard().find("\"Level\":4"), std::string::npos);

    ClearBoard();
    board->SaveGridPref();
    EXPECT_EQ(SavedBoard(), R"({"HarpoonSerializables":[]})");
    EXPECT_EQ(CountEvents("grid_pref_empty"), 1);

    RestartBoard();
    Strings layout = Layout();
    EXPECT_EQ(std::count(layout.begin(), layout.end(), "-"), 9) << "only the first-start hook";
    EXPECT_EQ(std::count(layout.begin(), layout.end(), "Hook 1"), 1);
}

// Inside batches the board is written once, when the outermost ends, as it then is; the
// empty-board event still comes once a save.
TEST_F(GridManagerTest, ASaveBatchWritesTheBoardOnceAtItsEnd) {
    Start();
    ClearBoard();
    Place(GridObjectType::Hook, 3, 4, 0);
    const std::string before = SavedBoard();
    ASSERT_NE(before.find("\"Level\":3"), std::string::npos);
    {
        GridManager::SaveBatch outer;
        {
            GridManager::SaveBatch inner;
            Place(GridObjectType::Chest, 1, 2, 1);
            board->SaveGridPref();
        }
        EXPECT_EQ(SavedBoard(), before) << "the outer batch still waits";
        Place(GridObjectType::Cash, 2, 0, 1);
        board->SaveGridPref();
        EXPECT_EQ(SavedBoard(), before);
    }
    EXPECT_EQ(SavedBoard(), board->SaveText());
    for (const char* kept : {"\"ObjectType\":0", "\"ObjectType\":1", "\"ObjectType\":2"})
        EXPECT_NE(SavedBoard().find(kept), std::string::npos) << kept;

    const int empties = CountEvents("grid_pref_empty");
    {
        GridManager::SaveBatch batch;
        ClearBoard();
        board->SaveGridPref();
        board->SaveGridPref();
        EXPECT_EQ(CountEvents("grid_pref_empty"), empties + 2);
    }
    EXPECT_EQ(CountEvents("grid_pref_empty"), empties + 2);
    EXPECT_EQ(SavedBoard(), R"({"HarpoonSerializables":[]})");
}

// A restored board may come from a player-state import: every entry that cannot be placed
// is dropped with one line, an object whose cell is off the board goes to a free cell, and
// no object is left outside a cell.
TEST_F(GridManagerTest, ARestoredBoardDropsEntriesThatCannotBePlacedAndMovesOffBoardOnes) {
    // A locked hook waits in array cell (3, 0); array cell (4, 1) is for sale.
    Remote({{"locked_grids_data", R"({"lockedGridsList":[{"gridX":1,"gridZ":0,"objectType":0,"objectLevel":2}]})"},
            {"buyable_grids_data", R"({"buyableGridsList":[{"startGridX":0,"startGridZ":1,"length":0}]})"}});
    struct Entry {
        const char* json;
        const char* reason;  // empty: kept
    };
    const Entry entries[] = {
        {R"({"Level":2,"GridX":0,"GridZ":0,"ObjectType":0})", ""},
        {R"({"Level":1,"GridX":1,"GridZ":1,"ObjectType":7})", "unknown object type 7"},
        {R"({"Level":0,"GridX":2,"GridZ":0,"ObjectType":0})", "no Hook of level 0"},
        {R"({"Level":99,"GridX":2,"GridZ":0,"ObjectType":0})", "no Hook of level 99"},
        {R"({"Level":4,"GridX":2,"GridZ":0,"ObjectType":1})", "no Chest of level 4"},
        {R"({"Level":3,"GridX":7,"GridZ":0,"ObjectType":0})", ""},  // off the board: a free cell
        {R"({"Level":2,"GridX":2,"GridZ":5,"ObjectType":1})", ""},  // off the board: a free cell
        {R"({"Level":1,"GridX":-1,"GridZ":0,"ObjectType":0})", "cell -1,0 has a negative index"},
        {R"({"Level":5,"GridX":0,"GridZ":0,"ObjectType":0})", "cell 0,0 is taken"},
        {R"({"Level":1,"GridX":3,"GridZ":0,"ObjectType":2})", "cell 3,0 is taken"},
        {R"({"Level":1,"GridX":4,"GridZ":1,"ObjectType":0})", "cell 4,1 is not bought yet"},
        {R"({"Level":1,"GridX":1,"GridZ":1,"ObjectType":2})", ""},
    };
    std::string text = R"({"HarpoonSerializables":[)";
    for (size_t i = 0; i < std::size(entries); ++i) text += (i ? "," : "") + std::string(entries[i].json);
    SaveBoard(text + "]}");

    Start();

    const Strings layout = Layout();
    EXPECT_EQ(layout[0], "Hook 2");  // (0, 0)
    EXPECT_EQ(layout[3], "Cash 1");  // (1, 1)
    EXPECT_EQ(layout[6], "Hook 2");  // (3, 0), the locked one
    EXPECT_EQ(layout[9], "-") << "the cell for sale stays empty";
    EXPECT_EQ(std::count(layout.begin(), layout.end(), "Hook 3"), 1) << "the player keeps the off-board hook";
    EXPECT_EQ(std::count(layout.begin(), layout.end(), "Chest 2"), 1) << "and the off-board chest";
    EXPECT_EQ(std::count(layout.begin(), layout.end(), "-"), 5);
    EXPECT_EQ(ActiveBoardObjects(), 5) << "nothing outside a cell";
    const Strings dropped = LogsContaining("dropped: ");
    Strings reasons;
    for (const auto& e : entries)
        if (*e.reason) reasons.push_back(e.reason);
    ASSERT_EQ(dropped.size(), reasons.size());
    for (size_t i = 0; i < reasons.size(); ++i) EXPECT_NE(dropped[i].find(reasons[i]), std::string::npos) << dropped[i];
    EXPECT_EQ(LogsContaining("goes to a free cell").size(), 2u);
    // What was dropped is gone from the save as well; the moved objects are saved where
    // they are now.
    EXPECT_EQ(SavedBoard(), board->SaveText());
    HarpoonSerializableList saved;
    ASSERT_TRUE(engine::TryFromJsonText(SavedBoard(), saved, nullptr));
    EXPECT_EQ(saved.HarpoonSerializables.size(), 4u);
}

// With no cell left for it, an off-board object is dropped (logged); the objects that name
// a cell keep it even when the off-board ones come first in the save.
TEST_F(GridManagerTest, OffBoardEntriesTakeOnlyTheCellsTheOthersLeaveFree) {
    auto entry = [](int type, int level, int x, int z) {
        return R"({"Level":)" + std::to_string(level) + R"(,"GridX":)" + std::to_string(x) + R"(,"GridZ":)" +
               std::to_string(z) + R"(,"HitCount":0,"ObjectType":)" + std::to_string(type) + "}";
    };
    std::string text = R"({"HarpoonSerializables":[)" + entry(1, 1, 5, 0) + "," + entry(0, 4, 0, 7);
    Strings expected(10, "-");
    for (int x = 0; x < 5; ++x)
        for (int z = 0; z < 2; ++z) {
            if (x == 2 && z == 1) continue;  // the one cell left free
            const int level = 1 + (x + z) % 3;
            text += "," + entry(0, level, x, z);
            expected[x * 2 + z] = "Hook " + std::to_string(level);
        }
    expected[5] = "Chest 1";  // (2, 1): the first off-board entry
    SaveBoard(text + "]}");

    Start();

    EXPECT_EQ(Layout(), expected);
    EXPECT_EQ(ActiveBoardObjects(), 10);
    const Strings dropped = LogsContaining("dropped: ");
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_NE(dropped[0].find(R"("Level":4)"), std::string::npos) << dropped[0];
    EXPECT_NE(dropped[0].find("no cell is free"), std::string::npos) << dropped[0];
    EXPECT_EQ(SavedBoard(), board->SaveText());
}

TEST_F(GridManagerTest, AnUnreadableSaveStartsLikeAFirstStart) {
    SaveBoard("{not json");
    Start();
    Strings layout = Layout();
    EXPECT_EQ(std::count(layout.begin(), layout.end(), "Hook 1"), 1);
    EXPECT_EQ(std::count(layout.begin(), layout.end(), "-"), 9);
}

// Rows: bought row parts + 2, at most MAX_GRID_LEVEL (grid spawning version 1); the old
// version reads the rows from GRID_ROW_LENGHT by player level.
TEST_F(GridManagerTest, TheRowRuleCountsBoughtRows) {
    struct Case {
        int bought;
        const char* maxGridLevel;
        const char* version;
        int levelIndex;
        int rows;
    };
    const Case cases[] = {
        {0, "5", "1", 0, 2}, {3, "5", "1", 0, 5}, {4, "5", "1", 0, 5}, {1, "3", "1", 0, 3},
        {2, "3.7", "1", 0, 3}, {0, "5", "0", 6, 3}, {0, "5", "0", 11, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bought) + " bought, max " + c.maxGridLevel + ", version " + c.version);
        FreshWorld();
        GridManager::SetBuyablePref(c.bought);
        VeskPrefAdapter::SetInt("level", c.levelIndex);
        Remote({{"max_grid_level", c.maxGridLevel},
                {"grid_spawning_version", c.version},
                {"grid_row_lenght", R"({"RowLengthByLevelData":[{"Level":0,"RowLength":2},{"Level":5,"RowLength":3},{"Level":10,"RowLength":4}]})"}});
        Build();
        EXPECT_EQ(cells()->rowsBuilt(), c.rows);
        EXPECT_EQ(board->gridConfig().GridHeight, c.rows);
        EXPECT_EQ(board->GetGridCount(), 5 * c.rows);
    }
}

// Remote and stored counts that would make the board empty or absurd are clamped to 2..10
// rows, with a warning line for each remote value that was outside.
TEST_F(GridManagerTest, RowCountsFromOutsideAreClampedToThePlayableBoard) {
    const std::string sane = R"({"RowLengthByLevelData":[{"Level":0,"RowLength":2}]})";
    const std::string wild = R"({"RowLengthByLevelData":[{"Level":0,"RowLength":-3},{"Level":5,"RowLength":5000}]})";
    struct Case {
        int bought;
        const char* maxGridLevel;
        const char* version;
        const std::string& rowLengths;
        int levelIndex;
        int rows;
        int warnings;
    };
    const int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
    const Case cases[] = {
        {0, "0", "1", sane, 0, 2, 1},
        {3, "-7", "1", sane, 0, 2, 1},
        {0, "-1e30", "1", sane, 0, 2, 1},
        {3, "5000", "1", sane, 0, 5, 1},
        {most, "1e30", "1", sane, 0, 10, 1},
        {most, "7", "1", sane, 0, 7, 0},
        {least, "5", "1", sane, 0, 2, 0},
        {0, "5", "0", wild, 0, 2, 1},
        {0, "5", "0", wild, 6, 10, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bought) + " bought, max " + c.maxGridLevel + ", version " + c.version +
                     ", level index " + std::to_string(c.levelIndex));
        FreshWorld();
        GridManager::SetBuyablePref(c.bought);
        VeskPrefAdapter::SetInt("level", c.levelIndex);
        Remote({{"max_grid_level", c.maxGridLevel}, {"grid_spawning_version", c.version}, {"grid_row_lenght", c.rowLengths}});
        engine::testing::LogCapture warnings(engine::LogType::Warning);
        Build();
        EXPECT_EQ(cells()->rowsBuilt(), c.rows);
        EXPECT_EQ(board->GetGridCount(), 5 * c.rows);
        EXPECT_EQ(static_cast<int>(warnings.messages.size()), c.warnings) << ::testing::PrintToString(warnings.messages);
    }
}

TEST_F(GridManagerTest, UpdateGridAddsTheRowsOfBoughtPartsAndNeverRemovesRows) {
    Start();
    ASSERT_EQ(cells()->rowsBuilt(), 2);
    GridManager::SetBuyablePref(2);
    board->UpdateGrid();
    EXPECT_EQ(cells()->rowsBuilt(), 4);
    EXPECT_EQ(board->gridConfig().GridHeight, 4);
    for (int x = 0; x < 5; ++x) {
        ASSERT_NE(Cell(x, 3), nullptr);
        EXPECT_EQ(Cell(x, 3)->gameObject().name(), std::to_string(x) + ",3");
    }
    GridManager::SetBuyablePref(0);
    board->UpdateGrid();
    EXPECT_EQ(cells()->rowsBuilt(), 4);
}

TEST_F(GridManagerTest, OlderSavesCountTheirBoughtRowsAtWake) {
    Remote({{"buyable_grids_data",
             R"({"buyableGridsList":[{"startGridX":0,"startGridZ":1,"length":4},{"startGridX":0,"startGridZ":2,"length":4},)"
             R"({"startGridX":0,"startGridZ":3,"length":4},{"startGridX":0,"startGridZ":4,"length":4}]})"}});
    for (const char* key : {"0_0_Buyable", "0_1_Buyable", "0_2_Buyable"}) VeskPrefAdapter::SetInt(key, 1);
    Build();
    EXPECT_EQ(GridManager::GetBuyablePref(), 3);
    EXPECT_EQ(cells()->rowsBuilt(), 5);
}

// Buying a hook on a full board: when no two objects of the unlocked board can merge and
// all are hooks, the lowest hook of an unlocked cell goes up one level in its cell.
TEST_F(GridManagerTest, TheStuckRule) {
    struct Case {
        const char* name;
        const char* locked;  // LOCKED_GRIDS_DATA
        // Objects of the unlocked cells in array order ("H3" hook 3, "C1" chest 1).
        Strings unlocked;
        bool stuck;
        int upgradedCell;     // array index, -1 for none
        int upgradedFrom;
    };
    const char* noLocks = R"({"lockedGridsList":[]})";
    // A level-1 hook and a level-1 chest locked in array cells (0, 0) and (0, 1).
    const char* lowLocks =
        R"({"lockedGridsList":[{"gridX":4,"gridZ":0,"objectType":0,"objectLevel":1},{"gridX":4,"gridZ":1,"objectType":1,"objectLevel":1}]})";
    const Case cases[] = {
        {"distinct hooks", noLocks, {"H4", "H2", "H3", "H5", "H6", "H7", "H8", "H9", "H10", "H11"}, true, 1, 2},
        {"two of one level", noLocks, {"H1", "H2", "H3", "H5", "H6", "H7", "H8", "H9", "H10", "H2"}, false, -1, 0},
        {"a chest among them", noLocks, {"H1", "H2", "H3", "H5", "H6", "H7", "H8", "H9", "H10", "C1"}, false, -1, 0},
        {"lower locked objects", lowLocks, {"H3", "H2", "H5", "H6", "H7", "H8", "H9", "H10"}, true, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Remote({{"locked_grids_data", c.locked}});
        Start();
        ClearBoard();
        size_t next = 0;
        for (Grid* cell : cells()->AllGrids()) {
            if (cell->IsLock()) continue;
            const std::string& o = c.unlocked[next++];
            board->SpawnGridObject(o[0] == 'H' ? GridObjectType::Hook : GridObjectType::Chest, std::stoi(o.substr(1)), cell);
        }
        ASSERT_EQ(next, c.unlocked.size());
        const Strings before = Layout();
        events.clear();

        EXPECT_EQ(board->IsGridStuck(), c.stuck);
        board->OnUpgrade(DataType::BuyHarpoon);

        Strings expected = before;
        if (c.upgradedCell >= 0) expected[size_t(c.upgradedCell)] = "Hook " + std::to_string(c.upgradedFrom + 1);
        EXPECT_EQ(Layout(), expected) << "a full board has no cell for a bought hook";
        if (c.stuck) {
            ASSERT_NE(LastEvent("stuck_merge"), nullptr);
            EXPECT_EQ(LastEvent("stuck_merge")->key_int[0], "upgraded_level");
            EXPECT_EQ(LastEvent("stuck_merge")->value_int[0], c.upgradedFrom);
        } else {
            EXPECT_EQ(LastEvent("stuck_merge"), nullptr);
        }
        FreshWorld();
    }
}

TEST_F(GridManagerTest, ABoughtHookGoesToAFreeCellOnABoardThatIsNotStuck) {
    Start();
    ClearBoard();
    board->OnUpgrade(DataType::BuyHarpoon);
    board->OnUpgrade(DataType::BuyHarpoonRewarded);
    Strings layout = Layout();
    EXPECT_EQ(std::count(layout.begin(), layout.end(), "Hook 1"), 1) << "only BuyHarpoon buys a hook here";
}

TEST_F(GridManagerTest, TheStateDumpListsEveryCell) {
    Remote({{"locked_grids_data", R"({"lockedGridsList":[{"gridX":0,"gridZ":1,"objectType":1,"objectLevel":2}]})"},
            {"buyable_grids_data", R"({"buyableGridsList":[{"startGridX":0,"startGridZ":1,"length":1}]})"}});
    Start();
    ClearBoard();
    Place(GridObjectType::Hook, 2, 1, 0);
    const auto dump = engine::StateDump::Collect()["board"];
    ASSERT_EQ(dump.size(), 10u);
    EXPECT_EQ(dump[2].dump(), R"({"col":1,"row":0,"locked":false,"buyable":false,"object":{"type":"Hook","level":2}})");
    EXPECT_EQ(dump[0].dump(), R"({"col":0,"row":0,"locked":false,"buyable":false,"object":null})");
    // Remote columns 0 and 1 of row 1 are array columns 4 and 3; the locked cell is (4, 1).
    EXPECT_EQ(dump[7].dump(), R"({"col":3,"row":1,"locked":false,"buyable":true,"object":null})");
    EXPECT_EQ(dump[9].dump(), R"({"col":4,"row":1,"locked":true,"buyable":true,"object":null})");
}

}  // namespace
