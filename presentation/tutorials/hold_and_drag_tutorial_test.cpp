// The gesture hints: the presets' points on a 1080x1920 screen, the idle delay, the touches
// that end them, and one infinity run at a time.
#include "presentation/tutorials/hold_and_drag_tutorial.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "presentation/screen_points.h"
#include "presentation/screen_test_support.h"
#include "presentation/tutorials/infinity_canvas_controller.h"

namespace {

// Builds a fresh tutorial for each test. The screen size is set before Create and put back in the
// destructor, because it is static and would carry over into other tests.
class HoldAndDragTest : public ::testing::Test {
protected:
    HoldAndDragTest() {
        engine::Screen::SetSize(1080, 1920);
        hint = HoldAndDragTutorial::Create(screens.world, screens.root->transform());
        screens.world.Step(0.02f);
    }
    ~HoldAndDragTest() override { engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight); }
    bool Shown() const { return hint->parts().canvas->enabled() && hint->IsEnable; }
    glm::vec2 GroupPoint() const { return ScreenPoints::PivotOf(*Group()); }
    // Takes the same way as the tutorial's private Group(): the circle's parent is the rect that
    // slides.
    engine::RectTransform* Group() const {
        return hint->parts().circle->transform().parent()->gameObject().GetComponent<engine::RectTransform>();
    }
    // The wait after the tap gives the tutorial's Update time to see the press and end the hints.
    void Touch() {
        engine::Input::TapAt({100.f, 100.f});
        screens.Wait(0.1f);
    }

    screen_test::ScreenFixture screens;
    HoldAndDragTutorial* hint = nullptr;
};

// Runs the presets one after another on the same tutorial, so it also checks that Deactivate
// leaves nothing behind that would disturb the next preset.
TEST_F(HoldAndDragTest, ThePresetsPressAndSlideBetweenTheirPoints) {
    struct Case {
        const char* name;
        std::function<void(HoldAndDragTutorial&)> preset;
        glm::vec3 base, target;
    };
    // The points follow from the 1080x1920 screen: 1920 / 5 = 384, 1920 / 4 = 480, 1080 - 200 =
    // 880, 0.3 * 1920 = 576 and 1080 + 200 = 1280.
    const Case cases[] = {
        {"UpSwipe", [](HoldAndDragTutorial& h) { h.UpSwipe(); }, {540, 384, 0}, {540, 960, 0}},
        {"DownSwipe", [](HoldAndDragTutorial& h) { h.DownSwipe(); }, {540, 960, 0}, {540, 384, 0}},
        {"HoldTutorial", [](HoldAndDragTutorial& h) { h.HoldTutorial(); }, {540, 480, 0}, {540, 480, 0}},
        {"LeftToRightSwipe", [](HoldAndDragTutorial& h) { h.LeftToRightSwipe(); }, {200, 960, 0}, {880, 960, 0}},
        {"LeftToRightSwipe(0.25)", [](HoldAndDragTutorial& h) { h.LeftToRightSwipe(0.25f); }, {200, 480, 0}, {880, 480, 0}},
        {"RightToLeftSwipe", [](HoldAndDragTutorial& h) { h.RightToLeftSwipe(); }, {880, 960, 0}, {200, 960, 0}},
        {"RightToLeftSwipe(0.3)", [](HoldAndDragTutorial& h) { h.RightToLeftSwipe(0.3f); }, {1280, 576, 0}, {-200, 576, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.preset(*hint);
        EXPECT_EQ(hint->basePosition(), c.base);
        EXPECT_EQ(hint->targetPosition(), c.target);
        EXPECT_FALSE(Shown()) << "the idle delay first";
        // Just past the 2 s delay but still inside the 0.3 s press, which scales hand and circle
        // without moving the group, so the base point can be compared exactly.
        screens.Wait(2.05f);
        ASSERT_TRUE(Shown());
        EXPECT_EQ(GroupPoint(), glm::vec2(c.base));
        // Press (0.3 s), then most of the 2 s slide.
        screens.Wait(0.3f + 1.6f);
        const glm::vec2 sliding = GroupPoint();
        // The slide is not finished yet, so up to 30% of the distance may be left: 0.3 * 576 + 0.5
        // = 173.3 pixels in y for UpSwipe. The half pixel keeps a tolerance on an axis that does
        // not move.
        EXPECT_NEAR(sliding.x, c.target.x, std::abs(c.target.x - c.base.x) * 0.3f + 0.5f);
        EXPECT_NEAR(sliding.y, c.target.y, std::abs(c.target.y - c.base.y) * 0.3f + 0.5f);
        hint->Deactivate();
        EXPECT_EQ(GroupPoint(), glm::vec2(c.base)) << "stopped and reset to the base";
        EXPECT_FALSE(hint->parts().canvas->enabled());
    }
}

TEST_F(HoldAndDragTest, TheHoldPressesAgainAndAgainAtOnePoint) {
    hint->HoldTutorial();
    screens.Wait(2.05f);
    const float handBase = hint->parts().handParent->transform().localScale().x;
    bool pressed = false;
    // Sixty steps of 0.1 s cover 6 s, more than two full cycles of 2.3 s, so the return to the
    // base and the next press are watched too.
    for (int i = 0; i < 60; ++i) {
        screens.Wait(0.1f);
        EXPECT_EQ(GroupPoint(), glm::vec2(540.f, 480.f)) << "never slides";
        pressed |= hint->parts().handParent->transform().localScale().x < handBase - 1e-3f;
    }
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(Shown());
}

TEST_F(HoldAndDragTest, ATouchDuringTheDelayCancelsTheHintAndOneWhileShownEndsIt) {
    hint->UpSwipe();
    screens.Wait(1.f);
    Touch();
    EXPECT_FALSE(hint->waiting());
    // Together with the first second this goes past the 2 s at which the hint would have shown.
    screens.Wait(2.f);
    EXPECT_FALSE(Shown()) << "cancelled before it showed";

    hint->DownSwipe();
    screens.Wait(2.1f);
    ASSERT_TRUE(Shown());
    Touch();
    EXPECT_FALSE(Shown());
    // Longer than the 0.5 s fade-out, so the alpha has reached 0.
    screens.Wait(0.6f);
    EXPECT_FLOAT_EQ(hint->parts().group->alpha(), 0.f);
}

TEST_F(HoldAndDragTest, InImmediateModeTheHintStartsAtOnceAndTouchesLeaveIt) {
    hint->ActivateImmediateTutorial();
    hint->UpSwipe();
    // No wait before this check: with a delay of 0 the preset shows the hint before it returns.
    EXPECT_TRUE(Shown());
    Touch();
    EXPECT_TRUE(Shown());
    hint->DeactivateImmediateTutorial();
    EXPECT_FLOAT_EQ(hint->TutorialDelayTime, 2.f) << "back to the remote delay";
    Touch();
    EXPECT_FALSE(Shown());
}

TEST_F(HoldAndDragTest, TheInfinityRunStopsOnDeactivateAndNeverRunsTwice) {
    InfinityCanvasController* sign = hint->parts().infinitySign;
    hint->InfinityTutorialActivate();
    // The second call must replace the first one's pending delay, not add a run of its own.
    hint->InfinityTutorialActivate();
    // 2 s of delay and 1 s of fade-in come before the hand runs; each wait has 0.05 s to spare.
    screens.Wait(2.05f + 1.05f);
    ASSERT_TRUE(sign->running());
    // Activating a sign that already runs kills its sequence, fades again for 1 s and then starts
    // a new one.
    sign->Activate();
    screens.Wait(1.05f);
    // Every tween on the hand is the one run.
    EXPECT_EQ(engine::Tweens::Kill(&sign->Hand->gameObject()), 1);
    // The count above came from killing the run, so a new one is started, without the fade, to
    // give the deactivation something to stop.
    sign->PlayTutorial();
    hint->InfinityTutorialDeactivate();
    EXPECT_FALSE(sign->running());
    EXPECT_FALSE(sign->Canvas->enabled());
    const glm::vec2 at = ScreenPoints::PivotOf(*sign->Hand);
    // One second is 1.25 rounds of the 0.8 s path, so a hand still running would be about two legs
    // further on.
    screens.Wait(1.f);
    EXPECT_EQ(ScreenPoints::PivotOf(*sign->Hand), at) << "the hand stands still";
}

TEST_F(HoldAndDragTest, TheHoldAndRotateGraphicPulsesUntilATouch) {
    hint->ActivateHoldAndRotate();
    // This hint has no idle delay; 0.6 s only lets the 0.5 s fade finish.
    screens.Wait(0.6f);
    EXPECT_TRUE(hint->holdAndRotateShown());
    EXPECT_FLOAT_EQ(hint->parts().holdAndRotateCanvasGroup->alpha(), 1.f);
    Touch();
    EXPECT_FALSE(hint->holdAndRotateShown());
}

}  // namespace
