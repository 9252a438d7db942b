#include "merge_board/spawn_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/testing/expect_vec.h"
#include "merge_board/grid_object_data_list_so.h"
#include "level_play/board/grid_test_support.h"
#include "merge_board/pool_dictionary.h"

namespace {

using grid_test::GridTest;

class SpawnControllerTest : public GridTest {};

// "user_max_level" only rises, and only for objects placed into unlocked cells.
TEST_F(SpawnControllerTest, TheHighestHookLevelRisesOnlyForUnlockedCells) {
    Remote({{"locked_grids_data", R"({"lockedGridsList":[{"gridX":4,"gridZ":1,"objectType":0,"objectLevel":6}]})"}});
    VeskPrefAdapter::SetInt(SpawnController::MaxLevelPrefKey, 9);
    Start();
    ASSERT_TRUE(Cell(0, 1)->IsLock());
    EXPECT_EQ(SpawnController::GetMaxHookLevel(), 9) << "the locked level-6 hook leaves it";
    struct Case {
        int level;
        int x;
        int stored;
    };
    for (const Case c : {Case{7, 1, 9}, Case{10, 2, 10}, Case{3, 3, 10}}) {
        Place(GridObjectType::Hook, c.level, c.x, 0);
        EXPECT_EQ(VeskPrefAdapter::GetInt(SpawnController::MaxLevelPrefKey, 0), c.stored) << c.level;
    }
}

TEST_F(SpawnControllerTest, PlacedObjectsGetTheirKindsScaleAndACopyOfTheirRow) {
    Start();
    ClearBoard();
    Place(GridObjectType::Chest, 2, 0, 0);
    Place(GridObjectType::Hook, 3, 1, 0);
    Place(GridObjectType::Cash, 1, 2, 0);
    engine::testing::ExpectVec(ObjectAt(0, 0)->GetDragNDropObjectController()->transform().localScale(), {1.f, 1.f, -1.f});
    engine::testing::ExpectVec(ObjectAt(1, 0)->GetDragNDropObjectController()->transform().localScale(), {1.f, 1.f, 1.f});
    engine::testing::ExpectVec(ObjectAt(2, 0)->GetDragNDropObjectController()->transform().localScale(), {1.f, 1.f, 1.f});

    // The shipped overlay's level-3 hook: power 40, four hits.
    EXPECT_EQ(ObjectAt(1, 0)->GetHealthOfGridObject(), 40u);
    EXPECT_EQ(ObjectAt(1, 0)->GetGridObjetHitCount(), 4);
    // A chest counting down its prizes changes only itself.
    ObjectAt(0, 0)->GetDragNDropObjectController()->GetGridObjectSerializable()->hitCount = 0;
    EXPECT_EQ(board->GetGridObjectLevel(GridObjectType::Chest, 2)->gridObjectSerializable.hitCount, 3);
    EXPECT_EQ(ObjectAt(2, 0)->GetDragNDropObjectController()->sellIncomeMultiplier(), 0.2f);
}

// A merge sends the cell's object back to its pool; once a pool has made more than five
// copies, the next spawn of its key reuses the oldest idle copy.
TEST_F(SpawnControllerTest, BoardPoolsReuseCopiesOnlyAfterSixWereMade) {
    Start();
    ClearBoard();
    PoolDictionary& pools = board->spawnController()->pools();
    std::vector<DragNDropObjectController*> copies;
    for (int i = 0; i < 7; ++i) {
        Place(GridObjectType::Hook, 1, 0, 0);
        copies.push_back(ObjectAt(0, 0)->GetDragNDropObjectController());
        copies.back()->DestroyThis();
    }
    const auto* pool = pools.FindPool("Hook_1");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->freeObjectCount(), 6);
    EXPECT_EQ(copies[6], copies[0]);
    EXPECT_EQ(PoolDictionary::Key(GridObjectType::Chest, 2, false), "Chest_2");
    EXPECT_EQ(PoolDictionary::Key(GridObjectType::Chest, 2, true), "BubbleChest_2 ");
}

// Pools are found by kind, level and bubble; a copy given back with no key goes to its own
// kind's board pool, whichever pool it came from.
TEST_F(SpawnControllerTest, EachKindLevelAndBubbleHasItsOwnPoolAndCopiesGoBackToTheirKinds) {
    Start();
    ClearBoard();
    PoolDictionary& pools = board->spawnController()->pools();
    struct Case {
        GridObjectType type;
        int level;
        bool bubble;
    };
    const Case cases[] = {{GridObjectType::Hook, 1, false}, {GridObjectType::Hook, 1, true},
                          {GridObjectType::Hook, 2, false}, {GridObjectType::Chest, 2, false},
                          {GridObjectType::Hook, 1, false}, {GridObjectType::Chest, 2, true}};
    std::map<std::string, int> made;
    for (const Case& c : cases) {
        const std::string key = PoolDictionary::Key(c.type, c.level, c.bubble);
        // The board's start may have made copies of this key already.
        if (!made.count(key)) made[key] = pools.FindPool(key) ? pools.FindPool(key)->freeObjectCount() : 0;
        DragNDropObjectController* copy = pools.GetObject(c.type, c.level, c.bubble);
        ASSERT_NE(copy, nullptr) << key;
        ++made[key];
        for (const auto& [k, n] : made) {
            ASSERT_NE(pools.FindPool(k), nullptr) << k;
            EXPECT_EQ(pools.FindPool(k)->freeObjectCount(), n) << k << " after " << key;
        }
        if (c.bubble) continue;
        copy->SetSerializable(board->GetGridObjectLevel(c.type, c.level)->gridObjectSerializable);
        pools.ReturnPool(copy, "");
        const auto& idle = pools.FindPool(PoolDictionary::Key(c.type, c.level, false))->Pool();
        ASSERT_FALSE(idle.empty()) << key;
        EXPECT_EQ(idle.back().get(), copy) << key;
    }
    EXPECT_EQ(pools.GetObject(GridObjectType::Hook, 999, false), nullptr) << "no such row";
    EXPECT_EQ(pools.FindPool(PoolDictionary::Key(GridObjectType::Hook, 999, false)), nullptr);
}

}  // namespace
