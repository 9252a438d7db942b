/*
 * Drives a settings screen through showing, hiding, its stored callback and its shine. The world
 * is stepped by hand, so the state can be checked on both sides of a fade's end.
 */
#include "presentation/singleton_canvas_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/screen_test_support.h"

namespace {

using screen_kinds::SettingsCanvasController;
using screen_test::LogCapture;
using screen_test::ScreenFixture;
using screen_test::StateOf;

// The registry is there and refuses everything; the settings screen must not care.
class SingletonCanvasControllerTest : public ::testing::Test, public ScreenFixture {
protected:
    SingletonCanvasControllerTest() : ScreenFixture(false, "SettingsCanvasController") {}
    // Keeps an instance from an earlier test from being found by the next.
    void SetUp() override { SettingsCanvasController::ResetInstanceField(); }
};

TEST_F(SingletonCanvasControllerTest, IsReachedAsTheSceneInstance) {
    auto* settings = Add<SettingsCanvasController>("Settings", false);
    EXPECT_EQ(SettingsCanvasController::Instance(), settings);
}

TEST_F(SingletonCanvasControllerTest, ShowsAndHidesWithTheSameFadesWithoutAskingTheRegistry) {
    LogCapture logs;
    auto* settings = Add<SettingsCanvasController>("Settings", false);
    settings->Show();
    EXPECT_TRUE(StateOf(*settings).interactable);
    EXPECT_FALSE(StateOf(*settings).blocksRaycasts);
    // Just short of the 0.3 second fade; the next step brings it to 0.31, and only then may the
    // screen block raycasts.
    world.Step(0.29f);
    EXPECT_FALSE(StateOf(*settings).blocksRaycasts);
    world.Step(0.02f);
    auto s = StateOf(*settings);
    EXPECT_TRUE(s.canvasOn);
    EXPECT_TRUE(s.blocksRaycasts);
    EXPECT_FLOAT_EQ(s.alpha, 1.f);

    settings->Hide();
    EXPECT_FALSE(StateOf(*settings).interactable);
    Wait(0.4f);
    s = StateOf(*settings);
    EXPECT_FALSE(s.canvasOn);
    EXPECT_FALSE(s.blocksRaycasts);
    EXPECT_FLOAT_EQ(s.alpha, 0.f);

    settings->Show();
    // Hides in the middle of the fade-in, and the canvas must be off without another step.
    settings->HideInstant();
    EXPECT_FALSE(StateOf(*settings).canvasOn);

    EXPECT_TRUE(logs.entries.empty()) << "nothing is reported to the registry";
    EXPECT_EQ(registry->currentUi(), nullptr);
}

TEST_F(SingletonCanvasControllerTest, TheStoredCallbackRunsOnce) {
    auto* settings = Add<SettingsCanvasController>("Settings", false);
    int runs = 0;
    settings->Show([&] { ++runs; });
    settings->HideInstant();
    // Further hides of either kind must find the callback already used up.
    settings->Hide();
    settings->HideInstant();
    EXPECT_EQ(runs, 1);
}

TEST_F(SingletonCanvasControllerTest, HideStopsTheShine) {
    auto* settings = Add<SettingsCanvasController>("Settings", false);
    engine::GameObject* shine = world.CreateGameObject("Shine", &settings->transform());
    settings->SetShine(&shine->transform());
    settings->Show();
    Wait(2.5f);
    // Shows that the shine really turned, so the last check cannot pass on a tween that never
    // started.
    EXPECT_NEAR(shine->transform().localEulerAngles().z, 90.f, 0.01f);
    settings->Hide();
    EXPECT_FALSE(engine::Tweens::IsTweening(shine));
}

}  // namespace
