/*
 * Steps a world in small fixed frames and compares the message line with the timing it should
 * follow: rise, fade, hiding and restart. The fixture builds the line through Create, so the tests
 * also cover the parts and defaults that it wires together.
 */
#include "presentation/hovering_text_canvas_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/world.h"

namespace {

constexpr float kFrame = 0.02f;

class HoveringTextTest : public ::testing::Test {
protected:
    HoveringTextTest() {
        line = HoveringTextCanvasController::Create(world);
        world.Step(kFrame);
    }
    // Waits in whole frames, so the line may be about a frame away from the exact time asked for.
    void Wait(float seconds) {
        for (float t = 0.f; t < seconds - 1e-6f; t += kFrame) world.Step(kFrame);
    }
    float TextAlpha() const { return line->text()->color().a; }
    float ShadowAlpha() const { return line->shadow()->color().a; }

    engine::World world;
    HoveringTextCanvasController* line = nullptr;
};

// The line rises to its target over 2.5 s; from 1 s on the text fades over 1.5 s with the
// shadow at a third of it (never above its own alpha); after 2.5 s all is off.
TEST_F(HoveringTextTest, AMessageRisesFadesAndGoes) {
    const float shadowStart = line->shadow()->color().a;
    line->PlayAnimation("There is no space on grid");
    EXPECT_EQ(line->text()->text(), "There is no space on grid");
    EXPECT_EQ(line->shadow()->text(), "There is no space on grid");
    EXPECT_TRUE(line->parentCanvas()->enabled());

    float waited = 0.f;
    // The times fall on both sides of the 1 s fade start; at 1.76 s the text should be near 0.49
    // and the shadow near 0.16.
    for (const float at : {0.5f, 0.98f, 1.4f, 1.76f, 2.4f}) {
        SCOPED_TRACE(at);
        Wait(at - waited);
        waited = at;
        const float alpha = at < 1.f ? 1.f : 1.f - (at - 1.f) / 1.5f;
        EXPECT_TRUE(line->parentCanvas()->enabled());
        EXPECT_NEAR(TextAlpha(), alpha, 0.03f);
        EXPECT_NEAR(ShadowAlpha(), at < 1.f ? shadowStart : std::min(alpha / 3.f, shadowStart), 0.02f);
        const float share = std::clamp(at / HoveringTextCanvasController::Duration, 0.f, 1.f);
        EXPECT_NEAR(line->linePosition().y, line->TargetPosition.y * share, line->TargetPosition.y * 0.02f);
    }
    Wait(2.6f - waited);
    EXPECT_FALSE(line->parentCanvas()->enabled());
    EXPECT_EQ(TextAlpha(), 0.f);
    EXPECT_EQ(ShadowAlpha(), 0.f);
    EXPECT_FALSE(line->playing());
}

TEST_F(HoveringTextTest, ASecondMessageRestartsTheLine) {
    line->PlayAnimation("Not Enough Money");
    // Half a second into the fade the text is near 0.67 and the line well above its start, so the
    // restart has something to undo.
    Wait(1.5f);
    ASSERT_LT(TextAlpha(), 1.f);
    ASSERT_GT(line->linePosition().y, 0.f);

    line->PlayAnimation("Please wait until the game is finished");
    EXPECT_EQ(line->text()->text(), "Please wait until the game is finished");
    // No frame is stepped before these checks: the routine resets the line within PlayAnimation,
    // before its first wait.
    EXPECT_EQ(TextAlpha(), 1.f);
    EXPECT_EQ(line->linePosition().y, 0.f);
    // The first message's clock is gone: the new one lasts its full 2.5 s.
    Wait(2.3f);
    // This is 3.8 s after the first message began, so its routine would have switched the canvas
    // off by now had it lived on.
    EXPECT_TRUE(line->parentCanvas()->enabled());
    Wait(0.4f);
    EXPECT_FALSE(line->parentCanvas()->enabled());
}

// The instance is static and is filled only when empty, so a line left from an earlier test's
// world has to read as gone for this fixture's line to take its place.
TEST_F(HoveringTextTest, TheFirstLineToWakeIsTheInstance) {
    EXPECT_EQ(HoveringTextCanvasController::Instance(), line);
    HoveringTextCanvasController::Create(world);
    EXPECT_EQ(HoveringTextCanvasController::Instance(), line);
}

}  // namespace
