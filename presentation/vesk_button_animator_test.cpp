#include "presentation/vesk_button_animator.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/testing/expect_vec.h"
#include "engine/world.h"

namespace {

class VeskButtonAnimatorTest : public ::testing::Test {
protected:
    void Wait(float seconds) {
        for (float t = 0.f; t < seconds - 1e-4f; t += 0.05f) world.Step(0.05f);
    }
    engine::World world;
    engine::GameObject* button = world.CreateGameObject("Button");
    VeskButtonAnimator animator{button->transform()};
};

// Asking again for an endless bubble keeps the one running; a forced bubble of three
// half-cycles replaces it and ends at scale 1.
TEST_F(VeskButtonAnimatorTest, TheBubbleLoopsAsAskedAndEndsAtScaleOne) {
    animator.PlayBubbleAnimation(-1, false);
    engine::TweenRef endless = animator.bubble();
    ASSERT_TRUE(endless);
    EXPECT_EQ(endless->Loops(), -1);
    Wait(0.35f);
    animator.PlayBubbleAnimation(-1, false);
    EXPECT_EQ(animator.bubble().get(), endless.get()) << "a running bubble keeps going";
    EXPECT_GT(button->transform().localScale().x, 1.01f);

    Wait(1.05f);  // a whole cycle: back at 1
    animator.PlayBubbleAnimation(3, true);
    EXPECT_FALSE(endless.IsActive()) << "the endless one is killed";
    ASSERT_TRUE(animator.bubble());
    EXPECT_EQ(animator.bubble()->Loops(), 3);
    Wait(1.4f);
    EXPECT_NEAR(button->transform().localScale().x, 1.f, 0.01f) << "two half-cycles: back down";
    Wait(0.35f);
    EXPECT_NEAR(button->transform().localScale().x, 1.025f, 0.005f) << "the third goes up";
    Wait(0.4f);
    EXPECT_FALSE(animator.bubble()) << "done after three";
    engine::testing::ExpectVec(button->transform().localScale(), glm::vec3(1.f), 1e-6f);  // set back to 1
}

// The shine waits its drawn pause, slides to the finish, and a kill with completion puts it
// back at the start; a new shine replaces a running one.
TEST_F(VeskButtonAnimatorTest, TheShineSlidesAfterItsPauseAndGoesBack) {
    engine::GameObject* shine = world.CreateGameObject("Shine");
    animator.PlayShineEffect(shine->transform(), {0.f, 0.f, 0.f}, {10.f, 0.f, 0.f}, 1, 1.f, 0.5f, 0.5f);
    Wait(0.45f);
    EXPECT_NEAR(shine->transform().position().x, 0.f, 1e-4f) << "still in the pause";
    Wait(0.55f);
    EXPECT_NEAR(shine->transform().position().x, 5.f, 0.6f) << "half way";
    engine::TweenRef first = animator.shine();
    animator.PlayShineEffect(shine->transform(), {2.f, 0.f, 0.f}, {4.f, 0.f, 0.f}, -1, 1.f, 0.f, 0.f);
    EXPECT_FALSE(first.IsActive()) << "the running shine is killed";
    EXPECT_NEAR(shine->transform().position().x, 2.f, 1e-4f) << "put at the new start";
    animator.KillTween(false);
    EXPECT_FALSE(animator.shine());
}

// A fixed pause takes nothing from the world's generator, so a shine on some button leaves
// the run's later draws as they were; a pause with a range draws it.
TEST_F(VeskButtonAnimatorTest, AFixedPauseLeavesTheRunsDrawsAlone) {
    engine::GameObject* shine = world.CreateGameObject("Shine");
    const std::mt19937 before = world.random();
    animator.PlayShineEffect(shine->transform(), {0.f, 0.f, 0.f}, {10.f, 0.f, 0.f}, 4, 0.7f, 0.5f, 0.5f);
    EXPECT_TRUE(world.random() == before);
    animator.PlayShineEffect(shine->transform(), {0.f, 0.f, 0.f}, {10.f, 0.f, 0.f}, 4, 0.7f, 0.5f, 1.5f);
    EXPECT_FALSE(world.random() == before);
}

}  // namespace
