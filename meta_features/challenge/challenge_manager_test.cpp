/*
 * Tests the manager together with its screens: the unlock alert, the tutorial, and a challenge's
 * start, win, loss and exit. Most tests build the scene at a player level, act by taps or by
 * direct manager calls, and then compare screens, prefs, events and the level index. The flow is a
 * test double whose levelShows counter tells when the player's own level was brought back. Orders
 * passed to the manager count from 1, while results are reported with the full challenge index.
 */
#include "meta_features/challenge/challenge_manager.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/state_dump.h"
#include "engine/ui_button.h"
#include "engine/ui_graphic.h"
#include "engine/ui_raycaster.h"
#include "engine/ui_text.h"
#include "foundation/vesk_game_manager.h"
#include "meta_features/challenge/challenge_test_support.h"
#include "presentation/screen_points.h"
#include "presentation/tutorials/tap_image.h"
#include "presentation/tutorials/tutorial_pop_up_canvas_controller.h"

namespace {

using challenge_test::ChallengeTest;

// Covers both ends of the scan. Level 8 looks up to 9 and misses the unlock at 10, while level 9
// reaches it. With one alert acknowledged the scan starts at 20, so level 18 finds nothing and
// level 19 does. Counts of 3 and 7 start past the last entry, and -2 is treated as 0.
TEST_F(ChallengeTest, TheAlertAnnouncesTheFirstUnacknowledgedChallengeOfTheNextLevel) {
    struct Case {
        int level;
        int alertShowed;
        bool badge;
    };
    // Unlocks at 10, 20 and 30.
    const Case cases[] = {
        {8, 0, false}, {9, 0, true},  {10, 0, true},  {9, 1, false}, {18, 1, false},
        {19, 1, true}, {40, 3, false}, {40, 7, false}, {40, -2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", AlertShowed " + std::to_string(c.alertShowed));
        VeskPrefAdapter::SetInt(TopBarCanvasController::AlertShowedPref, c.alertShowed);
        Build(c.level);
        EXPECT_EQ(Find("ChallengeAlert").activeSelf(), c.badge) << "at the scene start";
        EXPECT_EQ(manager->alertsRaised(), c.badge ? 1 : 0);
        EXPECT_EQ(banner->text(), c.badge ? "New challenge unlocked!" : "");
        // A won level runs the scan again without any acknowledgement, so the same challenge is
        // announced a second time and the count goes from 1 to 2.
        VeskGameManager::OnLevelComplete.Invoke();
        EXPECT_EQ(Find("ChallengeAlert").activeSelf(), c.badge) << "after a won level";
        EXPECT_EQ(manager->alertsRaised(), c.badge ? 2 : 0);
        EXPECT_EQ(banner->queued(), c.badge ? 1u : 0u) << "the second banner waits for the first";
        // The scene is rebuilt at another level for the next case, so the old objects and
        // singletons must go first; an old manager would also answer the level-complete event.
        for (auto* go : {&topBar->gameObject(), &manager->gameObject(), &levels->gameObject(), &banner->gameObject()})
            world->Destroy(go);
        world->Step(kFrame);
        ChallengeManager::ResetInstanceField();
        LevelManager::ResetInstanceField();
        UiManager::ResetInstanceField();
        registry->Initialize();
    }
}

// Follows the acknowledged count: the press with the badge raises it from 0 to 1, and the next
// scan then starts at the second challenge.
TEST_F(ChallengeTest, PressingTheButtonAcknowledgesTheAlertSoTheScanMovesOn) {
    Build(9);
    ASSERT_TRUE(Active("ChallengeAlert"));
    Tap(Find("ChallengeButton"));
    EXPECT_EQ(VeskPrefAdapter::GetInt(TopBarCanvasController::AlertShowedPref, 0), 1);
    EXPECT_FALSE(Active("ChallengeAlert"));
    EXPECT_TRUE(Shown(menu)) << "the button opens the menu";
    // At level 9 the scan now begins at the unlock level 20, which is above 9 + 1.
    manager->ShowAlert();
    EXPECT_FALSE(Active("ChallengeAlert")) << "the second challenge waits for level 19";
    Tap(Find("ChallengeMenuExitButton"));
    // A press without a badge must leave the count at 1; if it counted, the second challenge would
    // be passed over without an announcement.
    Tap(Find("ChallengeButton"));
    EXPECT_EQ(VeskPrefAdapter::GetInt(TopBarCanvasController::AlertShowedPref, 0), 1) << "no badge, nothing counted";
}

TEST_F(ChallengeTest, ChallengesUnlockFromLevelTwoWhileSwitchedOn) {
    struct Case {
        int level;
        const char* enabled;  // "" leaves the remote switch at its default
        bool unlocked;
    };
    // Level and switch must both allow it: level 1 stays locked with the switch on, and level 2 is
    // locked with it off.
    const Case cases[] = {{1, "", false}, {1, "true", false}, {2, "", true}, {2, "false", false}, {50, "true", true}};
    for (const Case& c : cases) {
        SetLevel(c.level);
        if (*c.enabled) SetVersionedRemote("is_challenge_enabled", c.enabled);
        EXPECT_EQ(ChallengeManager::IsChallengeUnlocked(), c.unlocked) << "level " << c.level << " switch " << c.enabled;
    }
}

TEST_F(ChallengeTest, TheTutorialComesAtTheFirstUnlockLevelEachTimeTheButtonIsSetUp) {
    struct Case {
        int level;
        bool shown;
    };
    // Starts below the first unlock level, so building the scene asks for no tutorial.
    Build(1);
    for (const Case& c : {Case{10, true}, Case{11, false}, Case{9, false}, Case{1, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        sent.clear();
        // The list of requests grows over the whole test, so each case counts from its size at the
        // start.
        const size_t before = tutorials->requested().size();
        SetLevel(c.level);
        // Shown twice on purpose: each show sets the button up again, and each set-up at the
        // unlock level must send the event and request the card.
        topBar->Show();
        topBar->Show();
        EXPECT_EQ(Sent("challenge_tutorial_shown").size(), c.shown ? 2u : 0u) << "the event on every set-up";
        const size_t cards = tutorials->requested().size() - before;
        EXPECT_EQ(cards, c.shown ? 2u : 0u) << "the pop-up manager shows the card once itself";
        if (c.shown) { EXPECT_EQ(tutorials->requested().back(), TutorialPopUpType::Challenge); }
    }
    EXPECT_EQ(manager->GetFirstChallengeLevel(), 10);
    UseTable(R"({"challengeLevelSerializableList":[]})");
    // The first manager keeps the table it loaded, so a new one is created to load the empty table
    // in its Awake.
    auto* empty = world->CreateGameObject("Empty")->AddComponent<ChallengeManager>();
    EXPECT_EQ(empty->GetFirstChallengeLevel(), INT_MAX);
}

// The card's dismiss opens the menu itself; that is not a press of the challenge button, so
// the alert stays unacknowledged.
TEST_F(ChallengeTest, TheTutorialCardOpensTheMenuWhenDismissedAndComesOnce) {
    // Created before Build, because the tutorial is requested while the scene starts and needs a
    // canvas to appear on.
    auto* card = TutorialPopUpCanvasController::Create(*world, root->transform());
    Build(10);
    ASSERT_NE(card->openCard(), nullptr);
    EXPECT_EQ(card->openCard()->Type, TutorialPopUpType::Challenge);
    EXPECT_FALSE(Shown(menu)) << "the menu waits for the card";
    // The dismiss button is not there from the start; the wait gives it time to become active
    // before the tap.
    Wait(2.5f);
    ASSERT_TRUE(Active(TutorialPopUpCanvasController::DismissButtonName));
    Tap(Find(TutorialPopUpCanvasController::DismissButtonName));
    EXPECT_TRUE(Shown(menu));
    EXPECT_EQ(VeskPrefAdapter::GetInt(TopBarCanvasController::AlertShowedPref, 0), 0);
    EXPECT_TRUE(Find("ChallengeAlert").activeSelf()) << "the badge waits for the button";

    Tap(Find("ChallengeMenuExitButton"));
    Wait(0.4f);
    topBar->Show();
    Wait(0.4f);
    EXPECT_EQ(card->openCard(), nullptr) << "seen once for good";
    // One event comes from building the scene and one from the later Show, although the card
    // itself opened once.
    EXPECT_EQ(Sent("challenge_tutorial_shown").size(), 2u) << "the event on every visit";
}

TEST_F(ChallengeTest, StartingBuildsTheChallengeAtItsIndexWithItsCaptionAndTheExitButton) {
    Build(25);
    // The arguments are the level id 6 and the order 2. The index is built from the order, the
    // level content from the id.
    manager->SpawnChallengeLevel(6, 2);
    EXPECT_TRUE(levels->IsChallengeLevel());
    EXPECT_EQ(levels->GetLevelIndex(), 10002);
    EXPECT_EQ(levels->currentLevelConfig()->LevelId, 6);
    EXPECT_EQ(topBar->levelText()->text(), "Challenge 2");
    EXPECT_TRUE(Shown(exitButton));
    EXPECT_EQ(manager->runningOrder(), 2);
    EXPECT_EQ(manager->failCount(), 0);
    EXPECT_EQ(VeskGameManager::GetLevel(), 25) << "the player's level stays";
}

TEST_F(ChallengeTest, AWinIsStoredAndPaidThroughTheSuccessScreenThenThePlayersLevelReturns) {
    Build(25);
    manager->SpawnChallengeLevel(6, 2);
    int actions = 0;
    // Takes the full index, 10002, from which the manager works out order 2 for the pref, the
    // event and the reward.
    manager->OnChallengeCompleted(levels->GetLevelIndex(), [&] { ++actions; });

    EXPECT_TRUE(ChallengeManager::IsChallengeCompleted(2));
    EXPECT_EQ(VeskPrefAdapter::GetInt("CompleteLevelPref2", 0), 1);
    // Asserted and not just expected, since the next lines index the first event.
    ASSERT_EQ(Sent("challenge_level_completed").size(), 1u);
    EXPECT_EQ(ChallengeLevelOf(Sent("challenge_level_completed")[0]), 2);
    EXPECT_EQ(Sent("challenge_level_completed")[0].level, 25) << "stamped with the player's level";
    EXPECT_FALSE(Shown(exitButton));
    ASSERT_TRUE(Shown(success));
    EXPECT_EQ(success->reward(), 200) << "challenge 2's reward";
    EXPECT_EQ(flow.levelShows, 0) << "the player's level waits for the claim";

    // Closing the screen by a claim runs the stored finish step, which brings back the player's
    // level and then calls the action once.
    success->Claim();
    EXPECT_EQ(flow.levelShows, 1);
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(levels->IsChallengeLevel());
    EXPECT_EQ(currency->gold(), 200);
}

// Plays six losses in a row to reach the spotlight twice, then presses once, to show that repeated
// spotlights leave a single release behind.
TEST_F(ChallengeTest, EveryThirdLossSpotlightsTheExitAndOnePressThroughItReleasesIt) {
    Build(25);
    Enter(6, 2);
    GameSession& session = GameSession::Of(*world);
    int dragChanges = 0;
    session.OnDragStateChanged = [&] { ++dragChanges; };
    engine::Button* exit = exitButton->GetButton();
    // Losses 1..6: dragging stops at the third and stays off.
    const bool dragAfter[] = {true, true, false, false, false, false};
    for (int loss = 1; loss <= 6; ++loss) {
        // Rebuilds the challenge before reporting the loss, the order in which the manager expects
        // the two.
        levels->SpawnPreviousLevel();
        manager->OnChallengeFailed(levels->GetLevelIndex());
        EXPECT_EQ(session.IsDragEnable(), dragAfter[loss - 1]) << "loss " << loss;
        EXPECT_EQ(Shown(spotlight), loss >= 3) << "loss " << loss;
        // The spotlight works through the button's release slot, which a second spotlight
        // overwrites; an added listener would run once per spotlight.
        EXPECT_EQ(exit->onClick.listenerCount(), 1u) << "a spotlight adds no listener, loss " << loss;
        EXPECT_TRUE(levels->IsChallengeLevel()) << "the challenge keeps running";
    }
    EXPECT_EQ(spotlight->parts().text->text(), "Try later!");
    auto* exitRect = exit->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_EQ(spotlight->maskPosition(), ScreenPoints::PivotOf(*exitRect)) << "over the exit button";
    EXPECT_EQ(spotlight->maskSize(), exitRect->rect().size());
    EXPECT_TRUE(spotlight->parts().tapImage->gameObject().activeSelf()) << "with the tap finger";
    EXPECT_EQ(Sent("challenge_level_failed").size(), 6u);
    EXPECT_EQ(ChallengeLevelOf(Sent("challenge_level_failed").back()), 2);
    // Losses 3 and 6 each switch dragging off, and the callback runs at the second as well, though
    // dragging was already off.
    EXPECT_EQ(dragChanges, 2);

    Wait(0.1f);  // the spotlight takes taps from the frame after it shows
    const engine::Graphic* top = engine::UiRaycaster::Raycast(*world, engine::Input::ScreenCenterOf(exit->gameObject()));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->gameObject().name(), CutOutMaskController::MaskButtonName) << "the spotlight lies over the button";
    // Starts the count again, so that it covers the press alone.
    dragChanges = 0;
    Tap(Find("ChallengeExitButton"));  // lands on the spotlight's tap area, which passes it on
    EXPECT_FALSE(Shown(spotlight));
    EXPECT_FALSE(exitButton->hasRelease());
    // Once on for the release, once off for the menu that opens: no second release.
    EXPECT_EQ(dragChanges, 2);
    EXPECT_TRUE(Shown(menu));
    EXPECT_FALSE(levels->IsChallengeLevel());
    // Dragging ends up off because the release runs before the menu opens. In the other order the
    // board could be dragged under the open menu.
    EXPECT_FALSE(session.IsDragEnable()) << "the menu holds the board still";
}

TEST_F(ChallengeTest, LeavingReturnsToThePlayersLevelAndTheMenuButNotMidThrow) {
    Build(25);
    Enter(5, 1);
    GameSession& session = GameSession::Of(*world);

    // Any state but Start refuses the press; Throw stands for them here, and the challenge, the
    // button and the event record must be unchanged.
    session.SetCurrentGameState(GameSession::GameStates::Throw);
    Tap(Find("ChallengeExitButton"));
    EXPECT_TRUE(levels->IsChallengeLevel()) << "hooks in flight: only the waiting message";
    EXPECT_TRUE(Sent("challenge_level_leave").empty());
    EXPECT_TRUE(Shown(exitButton));

    session.SetCurrentGameState(GameSession::GameStates::Start);
    Tap(Find("ChallengeExitButton"));
    ASSERT_EQ(Sent("challenge_level_leave").size(), 1u);
    EXPECT_EQ(ChallengeLevelOf(Sent("challenge_level_leave")[0]), 1);
    EXPECT_EQ(flow.levelShows, 1);
    EXPECT_FALSE(levels->IsChallengeLevel());
    EXPECT_TRUE(Shown(menu));
    EXPECT_FALSE(Shown(exitButton));
    // Leaving stores no completion, so the challenge can be entered again.
    EXPECT_FALSE(ChallengeManager::IsChallengeCompleted(1));
}

// The three cards cover three states at level 20: the first was bought and won, the second unlocks
// at exactly 20 but is not bought, and the third needs level 30.
TEST_F(ChallengeTest, TheDumpShowsEachCardTheRunningChallengeAndThePayouts) {
    Build(20);
    VeskPrefAdapter::SetInt("ChallengeCard1", 1);
    manager->SpawnChallengeLevel(5, 1);
    // A null action is allowed, because the finish step tests it before calling.
    manager->OnChallengeCompleted(levels->GetLevelIndex(), nullptr);
    success->Claim();
    const auto dump = engine::StateDump::Collect();
    const auto& c = dump.at(ChallengeManager::DumpKey);
    // After the claim the player's level is back, so no challenge is reported as running.
    EXPECT_EQ(c["running"], nullptr);
    EXPECT_EQ(c["cards"][0]["type"], "Completed");
    EXPECT_EQ(c["cards"][1]["type"], "Locked");
    EXPECT_EQ(c["cards"][2]["type"], "Passive");
    ASSERT_EQ(c["paid"].size(), 1u);
    EXPECT_EQ(c["paid"][0]["order"], 1);
    EXPECT_EQ(c["paid"][0]["gold"], 100);
    // A plain claim pays the table's 100 gold and is recorded as not rewarded.
    EXPECT_EQ(c["paid"][0]["rewarded"], false);
}

}  // namespace
