// The screens the level logic asks for through its events, shown in the whole game scene.
#include <gtest/gtest.h>

#include "game/flow_test_support.h"
#include "presentation/camera_manager.h"
#include "presentation/screens/boss_level_canvas_controller.h"
#include "presentation/screens/goal_popup_canvas_controller.h"
#include "presentation/screens/settings_button_canvas.h"

namespace {

using flow_test::FlowTest;
using flow_test::Shown;

// The camera holds on the boss for RevealDuration, then goes back to the board.
TEST_F(FlowTest, ABossRevealShowsTheBossScreenWhileTheCameraHoldsAndTheSettingsButtonOnlyOnceItIsBack) {
    // Has to be stored before StartGame, whose first frame loads the level from the saved index:
    // 24 + 1 = 25.
    VeskPrefAdapter::SetInt(VeskGameManager::LevelSaveString, 24);  // level 25: the first boss
    StartGame();
    ASSERT_TRUE(BossManager::Instance()->isRevealing());
    auto* boss = world->FindFirstObjectOfType<BossLevelCanvasController>();
    auto* settings = world->FindFirstObjectOfType<SettingsButtonCanvas>();
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(Shown(boss));
    EXPECT_FALSE(Shown(settings));
    auto* camera = CameraManager::Instance();
    ASSERT_TRUE(camera->isRevealPlaying());
    EXPECT_FLOAT_EQ(camera->cameraTarget()->transform().position().z, BossManager::Instance()->revealZ())
        << "the camera looks past the boss";

    // Stops half a second before the hold ends, so the check does not depend on the exact frame of
    // the turn.
    Wait(BossManager::RevealDuration - 0.5f);
    EXPECT_TRUE(Shown(boss)) << "the boss screen stays while the camera holds";

    // Now 0.1 seconds past RevealDuration: long enough for the boss screen to go, too short for
    // the camera to be back.
    Wait(0.6f);
    EXPECT_FALSE(Shown(boss)) << "the boss screen goes when the camera turns back";
    EXPECT_FALSE(Shown(settings)) << "the reveal is not over";
    ASSERT_TRUE(CameraManager::Instance()->cameraTween().IsActive()) << "the way back";
    // The length is read from the running tween, so the test holds if the way back is retimed. The
    // extra 0.2 seconds below carry it past the end.
    const float wayBack = CameraManager::Instance()->cameraTween()->Duration();
    EXPECT_GT(wayBack, 0.f);

    Wait(wayBack + 0.2f);
    EXPECT_FALSE(BossManager::Instance()->isRevealing());
    EXPECT_TRUE(Shown(settings));
    EXPECT_FLOAT_EQ(camera->cameraTarget()->transform().position().z,
                    GridManager::Instance()->startCameraTarget()->transform().position().z)
        << "back on the board";
}

TEST_F(FlowTest, TheGoalPopUpTheLevelAsksForIsShown) {
    // Level 1 has one level-end box: a trigger count of one asks for the pop-up.
    RemoteConfig::GetInstance().SetValues({{"goal_trigger_count_v1.2.3", "1"}});
    // The remote values are set before this call because the first level is initialised inside it.
    StartGame();
    auto* popup = world->FindFirstObjectOfType<GoalPopupCanvasController>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(levels->goalPopUps(), 1);
    EXPECT_TRUE(Shown(popup));
}

TEST_F(FlowTest, TheThrowTakesTheBoardsStartRowAsItsHookOffsetWhenRowsAreAdded) {
    StartGame();
    GridManager::SetBuyablePref(1);
    GridManager::Instance()->UpdateGrid();
    ASSERT_EQ(GridManager::Instance()->gridConfig().GridHeight, 3);
    // With a grid height of 3 the expected offset is 4 - 2 * 3 = -2.
    EXPECT_FLOAT_EQ(thrower->GetThrowConfig().HookOffset, 4.f - 2.f * 3.f);
}

TEST_F(FlowTest, InShredderModeThePiggyBankHidesAtTheThrowAndComesBackWhenThePullBegins) {
    // The bank shows from its target level on: level 1 here.
    RemoteConfig::GetInstance().SetValues({{"shredder_active_v1.2.3", "true"}, {"piggy_bank_target_level_v1.2.3", "1"}});
    StartGame();
    ASSERT_TRUE(GameConstants::IsShredderMode());
    auto* piggy = Screen_<PiggyBankCanvasController>();
    ASSERT_NE(piggy, nullptr);
    EXPECT_TRUE(Shown(piggy));
    // In shredder mode HideCanvases hides the bank along with the other screens, within this call,
    // so no frame is stepped before the check.
    gm->SetStateThrowMode();
    EXPECT_FALSE(Shown(piggy));
    // Steps until the bank shows, for at most 3600 frames, a minute of game time. The limit makes
    // a bank that never returns fail the check below instead of hanging the test.
    for (int frame = 0; frame < 60 * 60 && !Shown(piggy); ++frame) world->Step(kFrame);
    EXPECT_TRUE(Shown(piggy));
    EXPECT_TRUE(thrower->awaitingDecision()) << "shown in the pull: the flights are over, the decision is still to come";
}

}  // namespace
