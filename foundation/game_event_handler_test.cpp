/*
 * Runs a started game to check that objectives reach the goal component and that level initialises
 * trigger the two offer screens.
 */
#include "foundation/game_event_handler.h"

#include <gtest/gtest.h>

#include "foundation/flow_test_support.h"

namespace {

using flow_test::FlowTest;

TEST_F(FlowTest, ObjectiveReachesTheTopBarGoalIcons) {
    StartGame();
    auto* goal = world->FindFirstObjectOfType<LevelGoalComponent>(true);
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->goalCount(), 1) << "each level initialise shows its objective";

    LevelObjective two;
    // Two end chests give a count of 2: the new objective replaces the first one's single goal, as
    // adding to it would give 3.
    two.LevelEndChestCount = 2;
    GameEventHandler::Instance()->OnObjectiveUpdate(two);
    EXPECT_EQ(goal->goalCount(), 2);
}

TEST_F(FlowTest, EveryLevelInitialiseOffersSkipLevelAndCoinOffer) {
    StartGame();
    auto* skip = Screen_<SkipLevelCanvasController>();
    auto* coin = Screen_<CoinOfferCanvasController>();
    EXPECT_EQ(skip->offers(), 1);
    EXPECT_EQ(coin->offers(), 1);
    gm->SetStateThrowMode();
    // Failing the level is enough to raise both counts to 2, with no restart call.
    gm->OnLevelFailed();
    EXPECT_EQ(skip->offers(), 2);
    EXPECT_EQ(coin->offers(), 2);

    RewardedOfferManager::Instance()->SetEnabled(false);
    gm->RestartLevel();
    EXPECT_EQ(skip->offers(), 2) << "a disabled relay no longer listens";
}

}  // namespace
