#include "meta_features/daily_reward/reward_handler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level_play/board/grid_test_support.h"
#include "merge_board/spawn_controller.h"

namespace {

using Strings = std::vector<std::string>;

class RewardHandlerBoardTest : public grid_test::GridTest {
protected:
    static RewardItemData Gift(ItemType type, float amount) {
        RewardItemData gift;
        gift.itemType = type;
        gift.amount = amount;
        return gift;
    }
    // A started board holding exactly these objects ("H3" hook 3, "C1" chest 1), in array
    // order from the first cell; the rest stay free.
    void Board(const Strings& objects) {
        Start();
        ClearBoard();
        size_t next = 0;
        for (Grid* cell : cells()->AllGrids()) {
            if (next == objects.size()) break;
            const std::string& o = objects[next++];
            board->SpawnGridObject(o[0] == 'H' ? GridObjectType::Hook : GridObjectType::Chest, std::stoi(o.substr(1)),
                                   cell);
        }
        world->Step(kFrame);
    }
    // The board's cell count, from a board of its own.
    size_t CellCount() {
        Start();
        const size_t n = cells()->AllGrids().size();
        FreshWorld();
        return n;
    }
    // n distinct hooks from level `from` up.
    static Strings FullOfHooks(int from, size_t n) {
        Strings out;
        for (size_t i = 0; i < n; ++i) out.push_back("H" + std::to_string(from + int(i)));
        return out;
    }
    static long Count(const Strings& layout, const std::string& what) {
        return std::count(layout.begin(), layout.end(), what);
    }
    static Strings Described(const Strings& objects) {
        Strings out;
        for (const auto& o : objects) out.push_back((o[0] == 'H' ? "Hook " : "Chest ") + o.substr(1));
        return out;
    }
};

// A hook gift lands in a free cell at the player's best level + amount, held to the
// catalogue's top level.
TEST_F(RewardHandlerBoardTest, AHookGiftGoesToAFreeCellAboveTheBestHook) {
    struct Case {
        int best;
        float amount;
        const char* given;
    };
    const Case cases[] = {{4, 2.f, "Hook 6"}, {19, 2.7f, "Hook 20"}, {3, -9.f, "Hook 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        Board({"H2"});
        VeskPrefAdapter::SetInt(SpawnController::MaxLevelPrefKey, c.best);
        HookRewardHandler().GiveReward(Gift(ItemType::Hook, c.amount));
        world->Step(kFrame);
        const Strings layout = Layout();
        EXPECT_EQ(Count(layout, c.given), 1);
        EXPECT_EQ(Count(layout, "Hook 2"), 1);
        EXPECT_EQ(Count(layout, "-"), long(layout.size()) - 2);
        FreshWorld();
    }
}

// On a full board the lowest hook gives way when it is below the gift's level; otherwise,
// or with no hook on the board, nothing is given.
TEST_F(RewardHandlerBoardTest, OnAFullBoardTheGiftReplacesOnlyALowerLowestHook) {
    const size_t n = CellCount();
    Strings lowBelow = FullOfHooks(7, n);
    lowBelow[1] = "H3";
    Strings replaced = Described(lowBelow);
    replaced[1] = "Hook 6";
    Strings chests(n, "C2");
    struct Case {
        const char* name;
        Strings board;
        Strings after;
    };
    const Case cases[] = {
        {"lowest below the gift", lowBelow, replaced},
        {"lowest at the gift's level", FullOfHooks(6, n), Described(FullOfHooks(6, n))},
        {"no hook", chests, Described(chests)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board(c.board);
        ASSERT_FALSE(cells()->IsAnyGridAvailable());
        VeskPrefAdapter::SetInt(SpawnController::MaxLevelPrefKey, 4);
        HookRewardHandler().GiveReward(Gift(ItemType::Hook, 2.f));
        world->Step(kFrame);
        EXPECT_EQ(Layout(), c.after);
        FreshWorld();
    }
}

// A chest gift is a chest of the amount's level in a free cell; a full board gets none.
TEST_F(RewardHandlerBoardTest, AChestGiftNeedsAFreeCell) {
    Board({"H1"});
    ChestRewardHandler().GiveReward(Gift(ItemType::Chest, 2.9f));
    world->Step(kFrame);
    EXPECT_EQ(Count(Layout(), "Chest 2"), 1);
    FreshWorld();

    Board(FullOfHooks(1, CellCount()));
    const Strings before = Layout();
    ChestRewardHandler().GiveReward(Gift(ItemType::Chest, 1.f));
    world->Step(kFrame);
    EXPECT_EQ(Layout(), before);
}

}  // namespace
