/*
 * Pins down what a screen's canvas, group and stored callback look like at each stage of showing
 * and hiding. The tests put a screen into the fixture's world, call Show, Hide or HideInstant,
 * advance time and compare a snapshot of its state. Waits are chosen around the default 0.3 s
 * fade, either just before and after its end or well past it. The callback rules that hold for
 * both kinds of hide are run once for each through a parameter.
 */
#include "presentation/canvas_controller.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <ostream>
#include <string>
#include <vector>

#include "engine/tween.h"
#include "presentation/screen_test_support.h"

namespace {

using screen_kinds::CoinOfferCanvasController;
using screen_test::LogCapture;
using screen_test::StateOf;

class CanvasControllerTest : public ::testing::Test, public screen_test::ScreenFixture {
protected:
    // The last argument of Add says whether the screen begins shown; a hidden one begins at alpha
    // 0, which the first test relies on.
    CoinOfferCanvasController* HiddenScreen() { return Add<CoinOfferCanvasController>("CoinOffer", false); }
    CoinOfferCanvasController* ShownScreen() { return Add<CoinOfferCanvasController>("CoinOffer", true); }
};

TEST_F(CanvasControllerTest, ShowTurnsTapsOnAtOnceAndRaycastsOnlyAfterTheFade) {
    auto* screen = HiddenScreen();
    screen->Show();
    auto s = StateOf(*screen);
    EXPECT_TRUE(s.canvasOn);
    EXPECT_TRUE(s.interactable);
    EXPECT_FALSE(s.blocksRaycasts);
    EXPECT_FLOAT_EQ(s.alpha, 0.f);

    // 0.29 s is just short of the 0.3 s fade, and the 0.02 s step below brings the total to 0.31
    // s, just past it.
    world.Step(0.29f);
    s = StateOf(*screen);
    EXPECT_GT(s.alpha, 0.f);
    EXPECT_LT(s.alpha, 1.f);
    EXPECT_FALSE(s.blocksRaycasts) << "still fading in";

    world.Step(0.02f);
    s = StateOf(*screen);
    EXPECT_FLOAT_EQ(s.alpha, 1.f);
    EXPECT_TRUE(s.blocksRaycasts);
    EXPECT_TRUE(s.canvasOn);
}

TEST_F(CanvasControllerTest, HideTurnsTapsOffAtOnceAndTheCanvasOffAfterTheFade) {
    auto* screen = ShownScreen();
    screen->Hide();
    auto s = StateOf(*screen);
    EXPECT_FALSE(s.interactable);
    EXPECT_TRUE(s.canvasOn);
    // The group keeps blocking during the fade-out, unlike during the fade-in, and lets go only
    // when the canvas goes off.
    EXPECT_TRUE(s.blocksRaycasts);

    world.Step(0.29f);
    s = StateOf(*screen);
    EXPECT_TRUE(s.canvasOn) << "still fading out";
    EXPECT_TRUE(s.blocksRaycasts);
    EXPECT_GT(s.alpha, 0.f);

    world.Step(0.02f);
    s = StateOf(*screen);
    EXPECT_FALSE(s.canvasOn);
    EXPECT_FALSE(s.blocksRaycasts);
    EXPECT_FALSE(s.interactable);
    EXPECT_FLOAT_EQ(s.alpha, 0.f);
}

TEST_F(CanvasControllerTest, HideInstantSwitchesEverythingOffButLeavesTheAlpha) {
    auto* screen = ShownScreen();
    // 0.6 is neither end of a fade, so a reset to 0 or 1 would show up.
    screen->GetComponent<engine::CanvasGroup>()->SetAlpha(0.6f);
    screen->HideInstant();
    auto s = StateOf(*screen);
    EXPECT_FALSE(s.canvasOn);
    EXPECT_FALSE(s.interactable);
    EXPECT_FALSE(s.blocksRaycasts);
    EXPECT_FLOAT_EQ(s.alpha, 0.6f);
    // Longer than a whole fade, so a fade started by mistake would have changed the alpha by now.
    Wait(0.5f);
    EXPECT_FLOAT_EQ(StateOf(*screen).alpha, 0.6f);
}

TEST_F(CanvasControllerTest, HideInstantDuringAFadeInStaysHidden) {
    auto* screen = HiddenScreen();
    screen->Show();
    Wait(0.1f);
    screen->HideInstant();
    // Read rather than computed, because the value 0.1 s into the fade depends on the easing.
    const float alpha = StateOf(*screen).alpha;
    Wait(0.5f);
    auto s = StateOf(*screen);
    EXPECT_FALSE(s.canvasOn);
    EXPECT_FALSE(s.blocksRaycasts) << "the dropped fade-in must not turn raycasts back on";
    EXPECT_FLOAT_EQ(s.alpha, alpha);
}

TEST_F(CanvasControllerTest, ShowDuringAFadeOutIsNotSwitchedOffWhenThatFadeEnds) {
    auto* screen = ShownScreen();
    screen->Hide();
    Wait(0.1f);
    screen->Show();
    // The old fade-out had 0.3 - 0.1 = 0.2 s left when Show came; 0.5 s passes both that moment
    // and the end of the new 0.3 s fade.
    Wait(0.5f);
    auto s = StateOf(*screen);
    EXPECT_TRUE(s.canvasOn);
    EXPECT_TRUE(s.interactable);
    EXPECT_TRUE(s.blocksRaycasts);
    EXPECT_FLOAT_EQ(s.alpha, 1.f);
}

TEST_F(CanvasControllerTest, AScreenKindsOwnFadeDurationIsUsed) {
    auto* screen = Add<screen_kinds::SlowScreen>("Slow", false);
    screen->Show();
    // Still fading at 0.9 s and done at 1.1 s, so the default 0.3 s cannot be in use.
    Wait(0.9f);
    EXPECT_FALSE(StateOf(*screen).blocksRaycasts);
    Wait(0.2f);
    EXPECT_TRUE(StateOf(*screen).blocksRaycasts);
    EXPECT_FLOAT_EQ(StateOf(*screen).alpha, 1.f);
}

// The stored callback must run at the first hide after its Show and never again.
struct HideWay {
    const char* name;
    // A pointer to a virtual member still calls the override of the screen's actual type.
    void (CanvasController::*hide)();
};
// GoogleTest finds this by name and prints the case as its name instead of raw bytes.
void PrintTo(const HideWay& c, std::ostream* os) { *os << c.name; }
class StoredCallbackTest : public CanvasControllerTest, public ::testing::WithParamInterface<HideWay> {};

TEST_P(StoredCallbackTest, RunsOnceAtTheFirstHide) {
    auto* screen = HiddenScreen();
    int runs = 0;
    screen->Show([&] { ++runs; });
    Wait(0.4f);
    EXPECT_EQ(runs, 0) << "Show does not run it";
    (screen->*GetParam().hide)();
    // Checked before any time passes, so a callback tied to the end of the fade would fail here.
    EXPECT_EQ(runs, 1) << "runs at once, not after the fade";
    Wait(0.4f);
    (screen->*GetParam().hide)();
    // Both kinds of hide follow, so neither may run the callback again, whichever one ran it
    // first.
    screen->Hide();
    screen->HideInstant();
    EXPECT_EQ(runs, 1);
}

TEST_P(StoredCallbackTest, AThrowingCallbackIsLoggedAndTheHideGoesOn) {
    LogCapture logs;
    auto* screen = ShownScreen();
    int runs = 0;
    // The screen is already shown; this Show is here to store the callback.
    screen->Show([&] {
        ++runs;
        throw std::runtime_error("callback failed");
    });
    (screen->*GetParam().hide)();
    // Hide needs its 0.3 s fade before the canvas is off, while HideInstant is done already; one
    // wait serves both cases.
    Wait(0.4f);
    EXPECT_FALSE(StateOf(*screen).canvasOn);
    EXPECT_EQ(logs.Messages(engine::LogType::Exception), std::vector<std::string>{"callback failed"});
    // The throwing callback was forgotten before it ran, so this hide finds nothing to run and the
    // count stays 1.
    screen->Hide();
    EXPECT_EQ(runs, 1);
}

// The last argument names each case, giving tests such as
// Hides/StoredCallbackTest.RunsOnceAtTheFirstHide/HideInstant.
INSTANTIATE_TEST_SUITE_P(Hides, StoredCallbackTest,
                         ::testing::Values(HideWay{"Hide", &CanvasController::Hide},
                                           HideWay{"HideInstant", &CanvasController::HideInstant}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasControllerTest, ALaterShowReplacesTheStoredCallback) {
    auto* screen = HiddenScreen();
    std::vector<std::string> ran;
    screen->Show([&] { ran.push_back("first"); });
    Wait(0.1f);
    screen->Show([&] { ran.push_back("second"); });
    screen->Hide();
    // The first callback is dropped without running, not queued ahead of the second.
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
}

TEST_F(CanvasControllerTest, ACallbackThatShowsTheScreenAgainKeepsItsNewCallback) {
    auto* screen = HiddenScreen();
    std::vector<std::string> ran;
    screen->Show([&] {
        ran.push_back("first");
        // This runs inside the first Hide, when the slot is already empty and the fade-out has
        // begun; the new callback fills the slot and the new fade replaces the fade-out.
        screen->Show([&] { ran.push_back("second"); });
    });
    screen->Hide();
    Wait(0.4f);
    EXPECT_TRUE(StateOf(*screen).canvasOn) << "shown again by the callback";
    screen->Hide();
    // The hide above ran the second callback, so this one must add nothing to the list.
    screen->Hide();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(CanvasControllerTest, TheShineSpinsWhileShownAndAHideStopsIt) {
    auto* screen = HiddenScreen();
    engine::GameObject* shine = world.CreateGameObject("Shine", &screen->transform());
    screen->SetShine(&shine->transform());

    screen->Show();
    Wait(2.5f);
    // 2.5 s of a 10 s turn is a quarter, 360 / 4 = 90 degrees.
    EXPECT_NEAR(shine->transform().localEulerAngles().z, 90.f, 0.01f) << "a full turn takes 10 s, linear";
    Wait(8.5f);
    // 2.5 + 8.5 = 11 s is 1.1 turns, or 396 degrees, which reads as 36 after the full turn.
    EXPECT_NEAR(shine->transform().localEulerAngles().z, 36.f, 0.01f) << "loops on past the first turn";

    screen->Hide();
    // No time has passed since Hide, so the spin ends at once and does not wait for the fade.
    EXPECT_FALSE(engine::Tweens::IsTweening(shine));
    const float stoppedAt = shine->transform().localEulerAngles().z;
    Wait(1.f);
    EXPECT_FLOAT_EQ(shine->transform().localEulerAngles().z, stoppedAt);

    screen->Show();
    EXPECT_TRUE(engine::Tweens::IsTweening(shine)) << "a fresh spin";
    Wait(1.f);
    EXPECT_GT(shine->transform().localEulerAngles().z, stoppedAt);
}

TEST_F(CanvasControllerTest, ShowingAgainRestartsTheShineInsteadOfStackingSpins) {
    auto* screen = HiddenScreen();
    engine::GameObject* shine = world.CreateGameObject("Shine", &screen->transform());
    screen->SetShine(&shine->transform());
    screen->Show();
    screen->Show();
    Wait(2.5f);
    EXPECT_NEAR(shine->transform().localEulerAngles().z, 90.f, 0.01f);
}

TEST_F(CanvasControllerTest, ShowAndHideAreReportedToTheRegistry) {
    LogCapture logs;
    auto* screen = HiddenScreen();
    screen->Show();
    EXPECT_EQ(registry->currentUi(), screen);
    auto* other = Add<screen_kinds::TopBarCanvasController>("TopBar", true);
    other->HideInstant();
    // The registry's current screen is the one last reported, and a hide counts as a report too.
    EXPECT_EQ(registry->currentUi(), other);
    // The exact list also shows that adding the top bar in its shown state reported nothing.
    EXPECT_EQ(logs.Messages(engine::LogType::Info),
              (std::vector<std::string>{"[UiManager] UI Show screen_kinds::CoinOfferCanvasController",
                                        "[UiManager] UI Hide screen_kinds::TopBarCanvasController"}));
}

}  // namespace
