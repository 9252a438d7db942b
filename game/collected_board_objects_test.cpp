/*
 * Plays the collection of lane objects by the shredder up to their arrival on the merge board.
 * OnShredder puts an object on the Pending record with a target cell, the jump runs, and on
 * landing the object enters that cell, the record empties and the board is saved. The tests
 * compare the record with the board before and after the jump, after a rebuilt world, and after a
 * repeated call.
 */
#include "level_play/throw/collected_board_objects.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game/flow_test_support.h"
#include "level_play/level_data.h"
#include "level_play/objects/level_object.h"
#include "level_play/throw/throw_object_handlers.h"
#include "merge_board/drag_object_utilities.h"
#include "merge_board/grid.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"

namespace {

class CollectedBoardObjectsTest : public flow_test::FlowTest {
protected:
    void TearDown() override {
        flow_test::FlowTest::TearDown();
        UnregisterThrowObjectHandlers();
    }

    // A lane object of that kind, built from its template.
    LevelObject* Spawn(ObjectType type) {
        engine::GameObject* go = world->Instantiate(ObjectTypeName(type));
        EXPECT_NE(go, nullptr) << ObjectTypeName(type);
        // EXPECT_NE records the failure and carries on, so this return is what prevents a null
        // dereference below; callers assert on the result.
        if (!go) return nullptr;
        auto* object = go->GetComponent<LevelObject>();
        ObjectConfig config;
        config.ObjectType = type;
        config.SetPosition({0.f, 0.f, -20.f});
        object->Initialize(config, 1.f, 0);
        return object;
    }
    // (type, level) of every object on the unlocked board, by cell.
    std::map<std::pair<int, int>, std::pair<GridObjectType, int>> Board() const {
        // Cells without an object get no entry, so at() on such a cell throws and fails the test.
        std::map<std::pair<int, int>, std::pair<GridObjectType, int>> out;
        for (Grid* cell : GridManager::Instance()->gridController()->GetAllGridsThatHasDragObject(false)) {
            DragObjectUtilities* obj = cell->GetCurrentDragObject();
            out[{cell->GridX, cell->GridZ}] = {obj->GetGridObjectType(), obj->GetLevelOfGridObject()};
        }
        return out;
    }
    int Count(GridObjectType type, int level) const {
        int n = 0;
        for (auto& [cell, what] : Board())
            if (what == std::make_pair(type, level)) ++n;
        return n;
    }
};

TEST_F(CollectedBoardObjectsTest, TwoItemsOfOnePullTakeDistinctCellsAndAreSavedWhenTheyLand) {
    StartGame();
    world->Step(kFrame);
    ASSERT_TRUE(GridManager::Instance()->IsInit());
    ASSERT_TRUE(GameConstants::IsShredderMode());
    LevelObject* crate = Spawn(ObjectType::prfb_chest_level_02);
    LevelObject* cash = Spawn(ObjectType::prfb_money_level_01);
    ASSERT_TRUE(crate && cash);

    // No frame runs between the two calls, so the second object needs its own cell while the first
    // is on record but not yet on the board.
    crate->OnShredder(0.f);
    cash->OnShredder(0.f);

    // A copy, because the record is empty after landing and the cells are still needed to look up
    // the board.
    const auto pending = CollectedBoardObjects::Read().Pending;
    ASSERT_EQ(pending.size(), 2u) << "both are on record from the moment they leave the lane";
    EXPECT_NE(std::make_pair(pending[0].GridX, pending[0].GridZ), std::make_pair(pending[1].GridX, pending[1].GridZ));
    EXPECT_EQ(Count(GridObjectType::Chest, 2), 0) << "not before the jump lands";

    Wait(0.7f);
    EXPECT_EQ(Count(GridObjectType::Chest, 2), 1);
    EXPECT_EQ(Count(GridObjectType::Cash, 1), 1);
    const auto board = Board();
    // The record keeps the order of collection: entry 0 is the crate, entry 1 the cash.
    EXPECT_EQ(board.at({pending[0].GridX, pending[0].GridZ}).first, GridObjectType::Chest);
    EXPECT_EQ(board.at({pending[1].GridX, pending[1].GridZ}).first, GridObjectType::Cash);
    EXPECT_TRUE(CollectedBoardObjects::Read().Pending.empty());
    const std::string saved = VeskPrefAdapter::GetString(GridManager::PLAYERS_PREF, "");
    EXPECT_EQ(saved, GridManager::Instance()->SaveText()) << "the board was saved with them";
    EXPECT_FALSE(crate->gameObject().activeSelf());
    EXPECT_FALSE(cash->gameObject().activeSelf());
}

TEST_F(CollectedBoardObjectsTest, AChestInItsJumpWhenTheAppIsKilledIsOnTheBoardAfterTheRestart) {
    StartGame();
    world->Step(kFrame);
    LevelObject* crate = Spawn(ObjectType::prfb_chest_level_03);
    ASSERT_TRUE(crate);
    crate->OnShredder(0.f);
    world->Step(kFrame);  // the frame ends: the preferences are written
    // Still in the air, so after the restart the chest can come only from what the preferences
    // hold.
    ASSERT_EQ(Count(GridObjectType::Chest, 3), 0);

    // Killed: no quit step, no more frames.
    tokens.Clear();
    // The old world goes before the new one is made; a plain assignment would construct the second
    // while the first still lives.
    world.reset();
    world = std::make_unique<engine::World>();
    StartCore();
    StartGame();
    Wait(0.2f);
    EXPECT_EQ(Count(GridObjectType::Chest, 3), 1);
    EXPECT_TRUE(CollectedBoardObjects::Read().Pending.empty());
}

TEST_F(CollectedBoardObjectsTest, ACrateOpenedTwiceInOneAttemptBringsOneChest) {
    StartGame();
    world->Step(kFrame);
    LevelObject* crate = Spawn(ObjectType::prfb_chest_level_01);
    ASSERT_TRUE(crate);
    crate->OnShredder(0.f);
    // Repeated while the first jump is still under way; a second record would show up as a count
    // of 2 after the wait.
    crate->OnShredder(0.f);
    Wait(0.7f);
    EXPECT_EQ(Count(GridObjectType::Chest, 1), 1);
}

}  // namespace
