// The tutorial cards: one preference a type, the wait before the dismiss button, the
// dismiss with its event and action, and no card during a challenge level.
#include "presentation/tutorials/tutorial_pop_up_canvas_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/ui_button.h"
#include "engine/ui_text.h"
#include "engine/video_player.h"
#include "foundation/game_session.h"
#include "foundation/vesk_pref_adapter.h"
#include "level_play/level_manager.h"
#include "presentation/haptic_manager.h"
#include "presentation/screens/hud_test_support.h"
#include "presentation/tutorials/tutorial_pop_up_manager.h"

namespace {

// Puts a card screen, a manager and a haptic manager into a fresh world for each test. Tests
// mostly ask through the manager, as the game does, and read the result from the screen.
class TutorialPopUpTest : public hud_test::HudScreenTest {
protected:
    void SetUp() override {
        HudScreenTest::SetUp();
        // Static state outlives a single test, so the resets come before the new objects are
        // created.
        TutorialPopUpManager::ResetInstanceField();
        HapticManager::ResetGate();
        screen = TutorialPopUpCanvasController::Create(*world, root->transform());
        manager = world->CreateGameObject("TutorialPopUpManager")->AddComponent<TutorialPopUpManager>();
        haptics = world->CreateGameObject("HapticManager")->AddComponent<HapticManager>();
        // The dismiss test expects this number in its event.
        SetLevel(6);
        world->Step(kFrame);
    }
    // During the fade the canvas is still enabled but openCard() is already null, so a card counts
    // as closed as soon as Hide is called.
    bool Open() const { return screen->GetComponent<engine::Canvas>()->enabled() && screen->openCard(); }
    engine::GameObject& DismissButton() const { return screen->parts().dismissButton->gameObject(); }
    bool Seen(TutorialPopUpType t) const { return TutorialPopUpManager::IsTutorialSeen(t); }
    // Show reads the delay once, when the card opens, so this has to be set before the card is
    // asked for.
    static void Delay(const char* seconds) { SetVersionedRemote("tutorial_popup_button_delay", seconds); }

    TutorialPopUpCanvasController* screen = nullptr;
    TutorialPopUpManager* manager = nullptr;
    HapticManager* haptics = nullptr;
};

// The keys are spelled out instead of computed, since they are what players' saved preferences are
// stored under: a renamed type would make its card appear again.
TEST(TutorialPopUpKeyTest, EachTypeHasItsOwnUpperCaseKey) {
    const std::vector<std::pair<TutorialPopUpType, const char*>> keys = {
        {TutorialPopUpType::Rocket, "ROCKET"},       {TutorialPopUpType::GridExpansion, "GRIDEXPANSION"},
        {TutorialPopUpType::Tnt, "TNT"},             {TutorialPopUpType::UnbreakableWall, "UNBREAKABLEWALL"},
        {TutorialPopUpType::Shield, "SHIELD"},       {TutorialPopUpType::TwoObjective, "TWOOBJECTIVE"},
        {TutorialPopUpType::IceCube, "ICECUBE"},     {TutorialPopUpType::PuzzleWall, "PUZZLEWALL"},
        {TutorialPopUpType::Shop, "SHOP"},           {TutorialPopUpType::Helicopter, "HELICOPTER"},
        {TutorialPopUpType::DiscoBall, "DISCOBALL"}, {TutorialPopUpType::Challenge, "CHALLENGE"},
        {TutorialPopUpType::Laser, "LASER"},         {TutorialPopUpType::Downgrade, "DOWNGRADE"},
        {TutorialPopUpType::AcidBarrel, "ACIDBARREL"}, {TutorialPopUpType::SuperSonic, "SUPERSONIC"},
        {TutorialPopUpType::GoldenBomb, "GOLDENBOMB"}, {TutorialPopUpType::TipUpgrader, "TIPUPGRADER"},
    };
    // Fails when a type is added without a line in the table above.
    ASSERT_EQ(keys.size(), AllTutorialPopUpTypes().size());
    for (const auto& [type, ending] : keys)
        EXPECT_EQ(TutorialPopUpManager::GetPrefKey(type), std::string("TUTORIAL_POP_UP_MANAGER_") + ending);
    const TutorialPopUpListSo cards = TutorialPopUpListSo::Default();
    for (TutorialPopUpType t : AllTutorialPopUpTypes()) EXPECT_NE(cards.Find(t), nullptr) << TutorialPopUpTypeName(t);
}

TEST_F(TutorialPopUpTest, OnlyTheValueOneMeansSeenAndMarkingSavesIt) {
    const std::string key = "TUTORIAL_POP_UP_MANAGER_TNT";
    // The check is for exactly 1, not for any non-zero value, so 2 and -1 count as unseen just
    // like 0.
    for (int stored : {0, 2, -1}) {
        VeskPrefAdapter::SetInt(key, stored);
        EXPECT_FALSE(Seen(TutorialPopUpType::Tnt)) << stored;
    }
    TutorialPopUpManager::MarkTutorialSeen(TutorialPopUpType::Tnt);
    EXPECT_EQ(VeskPrefAdapter::GetInt(key, 0), 1);
    EXPECT_TRUE(Seen(TutorialPopUpType::Tnt));
    EXPECT_FALSE(Seen(TutorialPopUpType::Laser)) << "each type keeps its own key";
}

// Two requests for one type: the first opens the card and is hidden without a dismissal, the
// second comes after marking. Neither may run the action, so the counter stays at 0 to the end.
TEST_F(TutorialPopUpTest, ADueCardOpensWithItsContentAndASeenOneLogsAndLeavesTheActionUnrun) {
    int done = 0;
    manager->DisplayTutorial(TutorialPopUpType::Laser, [&] { ++done; });
    world->Step(kFrame);
    ASSERT_TRUE(Open());
    EXPECT_EQ(screen->openCard()->Type, TutorialPopUpType::Laser);
    EXPECT_EQ(screen->parts().title->text(), "LASER");
    EXPECT_TRUE(screen->parts().video->isPlaying()) << "the laser card is a clip";
    EXPECT_TRUE(screen->parts().video->isLooping);
    EXPECT_FALSE(screen->parts().centerImage->gameObject().activeSelf());
    EXPECT_TRUE(GameSession::Of(*world).IsTutorialState());
    // Hide alone, without the button: the flag goes off, but nothing is marked and the action is
    // not run.
    screen->Hide();
    Wait(0.5f);
    EXPECT_FALSE(GameSession::Of(*world).IsTutorialState());
    EXPECT_FALSE(Seen(TutorialPopUpType::Laser)) << "only the dismiss button marks a card seen";

    TutorialPopUpManager::MarkTutorialSeen(TutorialPopUpType::Laser);
    manager->DisplayTutorial(TutorialPopUpType::Laser, [&] { ++done; });
    Wait(3.f);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(Logged("tutorial with type Laser is already seen!"));
    EXPECT_EQ(done, 0);
}

TEST_F(TutorialPopUpTest, TheDismissButtonWaitsTheRemoteDelay) {
    struct Case {
        const char* delay;
        float notYet;  // seconds after which it is still hidden (none for 0)
        float shown;
    };
    for (const Case c : {Case{"0", 0.f, kFrame}, Case{"2", 1.9f, 2.1f}, Case{"5", 4.9f, 5.1f}}) {
        SCOPED_TRACE(c.delay);
        Delay(c.delay);
        screen->Show(*manager->GetTutorialSo(TutorialPopUpType::Shop), nullptr);
        EXPECT_FALSE(DismissButton().activeSelf()) << "hidden as the card opens";
        // With a delay of 0 there is no moment before to look at, yet the button is still hidden
        // when Show returns and appears with the next frame.
        if (c.notYet > 0.f) {
            Wait(c.notYet);
            EXPECT_FALSE(DismissButton().activeSelf());
            Wait(c.shown - c.notYet);
        } else {
            world->Step(kFrame);
        }
        EXPECT_TRUE(DismissButton().activeSelf());
        EXPECT_TRUE(screen->dismissShown());
        screen->Hide();
        EXPECT_FALSE(DismissButton().activeSelf());
        // Lets the fade finish, so the next case starts from a closed screen.
        Wait(0.5f);
    }
}

TEST_F(TutorialPopUpTest, ASecondCardReplacesTheFirstAndStartsTheWaitAgain) {
    Delay("2");
    manager->DisplayTutorial(TutorialPopUpType::Tnt);
    Wait(1.5f);
    manager->DisplayTutorial(TutorialPopUpType::Shop);
    // No frame has passed since the request: Show swaps the content at once.
    EXPECT_EQ(screen->openCard()->Type, TutorialPopUpType::Shop);
    EXPECT_EQ(screen->parts().title->text(), "SHOP");
    EXPECT_TRUE(screen->parts().centerImage->gameObject().activeSelf()) << "the shop card is a picture";
    EXPECT_FALSE(screen->parts().video->isPlaying());
    // Now 2.5 seconds after the first card but only 1 after the second, so a wait carried over
    // from the first would already have shown the button.
    Wait(1.f);
    EXPECT_FALSE(DismissButton().activeSelf()) << "the first card's wait does not carry over";
    // Brings the second card to 2.2 seconds, past its own delay of 2.
    Wait(1.2f);
    EXPECT_TRUE(DismissButton().activeSelf());
}

// The event goes out before the card is marked, the card is hidden before the action runs,
// and a second press does nothing more.
TEST_F(TutorialPopUpTest, DismissSendsTheEventMarksHidesRunsTheActionThenBuzzes) {
    Delay("0");
    std::vector<std::string> trace;
    // Whether the card is seen is read inside the handler, which fixes the state at the moment the
    // event goes out.
    tokens += Drovmark::onEventRecorded.Subscribe([&](const EventData& e) {
        if (e.type == "dismiss_tutorial")
            trace.push_back("event level=" + std::to_string(e.level) + " seen=" + (Seen(TutorialPopUpType::Shield) ? "yes" : "no"));
    });
    // The action records what it finds while running, so the comparison below checks order and
    // state together.
    manager->DisplayTutorial(TutorialPopUpType::Shield, [&] {
        trace.push_back(std::string("action seen=") + (Seen(TutorialPopUpType::Shield) ? "yes" : "no") +
                        " open=" + (screen->openCard() ? "yes" : "no") +
                        " tutorial=" + (GameSession::Of(*world).IsTutorialState() ? "on" : "off"));
    });
    Wait(0.5f);
    ASSERT_TRUE(DismissButton().activeInHierarchy());
    Tap(DismissButton());
    // Comparing the whole list also catches a missing or doubled entry.
    EXPECT_EQ(trace, (std::vector<std::string>{"event level=6 seen=no", "action seen=yes open=no tutorial=off"}));
    EXPECT_EQ(haptics->firedCounts().count("HapticLight"), 1u);
    // The button is hidden by now and cannot be tapped, so its listener is invoked directly.
    // Dismiss finds no open card and the trace keeps its two entries.
    screen->parts().dismissButton->onClick.Invoke();
    EXPECT_EQ(trace.size(), 2u);
    Wait(0.5f);
    EXPECT_FALSE(screen->GetComponent<engine::Canvas>()->enabled());
    // The request ends at the seen check, before it reaches the screen.
    manager->DisplayTutorial(TutorialPopUpType::Shield);
    EXPECT_FALSE(Open()) << "seen for good";
}

// Two different stops: with the switch off the request gets as far as Show, while with an empty
// list it ends in the manager with an error logged. In both the action is dropped and the type
// stays unseen.
TEST_F(TutorialPopUpTest, TheRemoteSwitchOrAMissingCardShowsNothing) {
    int done = 0;
    SetVersionedRemote("enable_popup_tutorial", "false");
    manager->DisplayTutorial(TutorialPopUpType::Tnt, [&] { ++done; });
    Wait(3.f);
    EXPECT_FALSE(Open());
    SetVersionedRemote("enable_popup_tutorial", "true");
    manager->Tutorials.tutorialPopUpAssets.clear();
    manager->DisplayTutorial(TutorialPopUpType::Tnt, [&] { ++done; });
    EXPECT_TRUE(Logged("Tutorial with name Tnt not found"));
    EXPECT_FALSE(Open());
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(Seen(TutorialPopUpType::Tnt));
}

// A card the screen registry refuses is not open, so nothing waits for its button.
TEST_F(TutorialPopUpTest, ARefusedScreenOpensNoCard) {
    // With no delay, a wait started by mistake would reveal the button well within the half second
    // below.
    Delay("0");
    SetVersionedRemote("disabled_ui_list", "TutorialPopUpCanvasController");
    // Run again after the list is set, so that the registry works with the new value.
    registry->Initialize();
    manager->DisplayTutorial(TutorialPopUpType::Tnt);
    Wait(0.5f);
    EXPECT_EQ(screen->openCard(), nullptr);
    EXPECT_FALSE(screen->dismissShown());
    // The flag must stay off: with no button to press, no dismissal would ever clear it.
    EXPECT_FALSE(GameSession::Of(*world).IsTutorialState());
}

// The same request is made twice, first on a challenge level and then on an ordinary one; only the
// kind of level differs.
TEST_F(TutorialPopUpTest, NoCardDuringAChallengeLevelAndTheSameCardOnTheNextOrdinaryOne) {
    auto* levels = world->CreateGameObject("LevelManager")->AddComponent<LevelManager>();
    levels->Initialize();
    levels->SpawnChallengeLevel(1, LevelManager::ChallengeIndexBase + 1);
    ASSERT_TRUE(levels->IsChallengeLevel());
    manager->DisplayTutorial(TutorialPopUpType::Challenge);
    Wait(0.5f);
    EXPECT_FALSE(Open());
    // Had the refused card been marked, the second request would find it seen and never open it.
    EXPECT_FALSE(Seen(TutorialPopUpType::Challenge));
    levels->LoadLoopedLevel(0);
    ASSERT_FALSE(levels->IsChallengeLevel());
    manager->DisplayTutorial(TutorialPopUpType::Challenge);
    EXPECT_TRUE(Open());
    EXPECT_EQ(screen->openCard()->Type, TutorialPopUpType::Challenge);
}

}  // namespace
