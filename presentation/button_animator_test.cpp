/*
 * Drives a real button with injected pointer events and reads its scale back, once interactable
 * and once not. World steps of a fixed length stand in for time, so the tweens end at known
 * frames.
 */
#include "presentation/button_animator.h"

#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/ui_button.h"
#include "presentation/screen_parts.h"
#include "presentation/screen_test_support.h"

namespace {

constexpr float kFrame = 0.02f;

// Held, the button shrinks; released, it springs past its size and settles; a dead button
// does not move.
TEST(ButtonAnimator, PressFeedbackFollowsThePointerOnLiveButtonsOnly) {
    for (const bool live : {true, false}) {
        SCOPED_TRACE(live);
        screen_test::ScreenFixture screens(true, "");
        engine::Button* button = ScreenParts::AddButton(screens.world, screens.root->transform(), "Buy", {0.f, 0.f},
                                                        {300.f, 120.f}, "BUY", {1.f, 1.f, 1.f, 1.f});
        button->SetInteractable(live);
        auto* animator = button->gameObject().AddComponent<ButtonAnimator>();
        auto scale = [&] { return button->transform().localScale().x; };
        const glm::vec2 at = engine::Input::ScreenCenterOf(button->gameObject());

        engine::Input::InjectPointerDown(0, at);
        // 15 frames of 0.02 are 0.3 seconds, enough for the 0.2 second shrink to finish.
        for (int i = 0; i < 15; ++i) screens.world.Step(kFrame);
        EXPECT_NEAR(scale(), live ? ButtonAnimator::DownScale : 1.f, 1e-4f);
        EXPECT_EQ(animator->active(), live);

        engine::Input::InjectPointerUp(0, at);
        float highest = scale();
        for (int i = 0; i < 15; ++i) {
            screens.world.Step(kFrame);
            // The overshoot peaks 0.1 seconds into the release and is gone by the end, so the
            // highest scale is tracked frame by frame.
            highest = std::max(highest, scale());
        }
        EXPECT_NEAR(highest, live ? ButtonAnimator::UpScale : 1.f, 1e-3f);
        EXPECT_NEAR(scale(), 1.f, 1e-4f);
        // The flag falls only in the sequence's final callback, so this also shows that the spring
        // ran to its end.
        EXPECT_FALSE(animator->active());
    }
}

}  // namespace
