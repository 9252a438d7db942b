/*
 * Drags the offer of a shop cell onto the board and checks where it lands, whether it leaves the
 * shop, and that a locked board cell is not opened by it. Each case builds a board with one locked
 * cell, adds the shop cell, drags once, then restarts to see that the lock was also kept in
 * storage.
 */
#include "merge_board/shop_grid.h"

#include <gtest/gtest.h>

#include "level_play/board/board_test_support.h"
#include "merge_board/spawn_controller.h"

namespace {

using board_test::BoardTest;
using board_test::Placed;
constexpr GridObjectType Hook = GridObjectType::Hook;

// A shop cell beside the board holding one offer; shop cells have no board coordinates.
class ShopCellTest : public BoardTest {
protected:
    // The cell gets its bounds and its ShopGrid before InitTransform and before the spawn, which
    // takes the cell through GetUtilities. The clean-up count starts at zero before the offer
    // arrives, so a count of 1 later means the offer left once.
    void AddShopCell(GridObjectType type, int level) {
        engine::GameObject* go = world->CreateGameObject("ShopCell");
        go->transform().SetPosition({-4.f, 0.f, 3.f});
        shop = go->AddComponent<Grid>();
        auto behaviour = std::make_unique<ShopGrid>();
        behaviour->SetBound(BoundsController(glm::vec3(0.f, 0.f, 1.f), glm::quat(1.f, 0.f, 0.f, 0.f), glm::vec3(2.f)));
        shop->SetGridUtilities(std::move(behaviour));
        shop->InitTransform();
        cleanUps = 0;
        tokens += shop->OnGridCleanUp.Subscribe([this](Grid*) { ++cleanUps; });
        offer = board->spawnController()->SpawnGridObjectExternal(type, level, shop->GetUtilities());
        ASSERT_NE(offer, nullptr);
    }
    Grid* shop = nullptr;
    DragNDropObjectController* offer = nullptr;
    int cleanUps = 0;
};

TEST_F(ShopCellTest, AnOfferMergesOrLandsOnTheBoardButNeverSwitchesAndNeverUnlocksAnotherCell) {
    struct Case {
        const char* why;
        int toX, toZ;
        const char* landed;  // what the target cell holds afterwards
        bool taken;          // the offer left the shop cell
    };
    const Case cases[] = {
        {"an equal hook merges", 2, 0, "Hook 2", true},
        {"a free cell takes it", 3, 1, "Hook 1", true},
        {"another level does not switch with it", 1, 0, "Hook 2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Array cell (0, 0), whose lock key a shop cell's own coordinates would name.
        SetTable(RemoteKey::LOCKED_GRIDS_DATA, R"({"lockedGridsList":[{"gridX":4,"gridZ":0,"objectType":0,"objectLevel":3}]})");
        Build({{Hook, 1, 2, 0}, {Hook, 2, 1, 0}});
        AddShopCell(Hook, 1);
        ASSERT_TRUE(Cell(0, 0)->IsLock());
        // The pair -1, -1 stands for the shop cell, which has no place in the board's array.
        DragCell(-1, -1, c.toX, c.toZ);
        EXPECT_EQ(Describe(c.toX, c.toZ), c.landed);
        EXPECT_EQ(shop->GetCurrentDragObject() == nullptr, c.taken);
        EXPECT_EQ(cleanUps, c.taken ? 1 : 0);
        EXPECT_EQ(VeskPrefAdapter::GetInt("0_0_Lock"), 0) << "the locked cell (0, 0) stays locked";
        EXPECT_TRUE(Cell(0, 0)->IsLock());
        // Type 0 at level 3 in the lock table reads as Hook 3, still there after the drag.
        EXPECT_EQ(Describe(0, 0), "Hook 3");

        // The subscription captures this fixture and belongs to the old shop cell, so it is
        // dropped before the restart.
        tokens.Clear();
        Restart();
        StartCore();
        BuildScene();
        EXPECT_TRUE(Cell(0, 0)->IsLock()) << "and after a restart";
        // Runs the fixture's own cycle by hand so the next case starts fresh. The closing SetUp
        // also pairs with the TearDown that the test framework calls at the end.
        TearDown();
        SetUp();
    }
}

}  // namespace
