/*
 * Checks the curve against values worked out by hand: the factories, one general segment, then key
 * editing and stepping.
 */
#include "engine/animation_curve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

// The line rises 5 per unit of time, so t = 1.5 gives 12.5, while t = -5 and t = 9 hold the end
// values.
TEST(AnimationCurveTest, FactoriesAndClampingOutsideTheKeys) {
    auto line = AnimationCurve::Linear(1.f, 10.f, 3.f, 20.f);
    auto smooth = AnimationCurve::EaseInOut(0.f, 0.f, 2.f, 4.f);
    auto flat = AnimationCurve::Constant(0.f, 1.f, 7.f);
    struct Case { const AnimationCurve* c; float t, v; } cases[] = {
        {&line, 2.f, 15.f}, {&line, 1.5f, 12.5f}, {&line, -5.f, 10.f}, {&line, 9.f, 20.f},
        // Flat tangents give the smoothstep 3s^2 - 2s^3 scaled to the value range.
        {&smooth, 0.5f, 4.f * (3.f * 0.0625f - 2.f * 0.015625f)}, {&smooth, 1.f, 2.f},
        {&flat, 0.5f, 7.f}, {&flat, 3.f, 7.f},
    };
    for (auto& c : cases) EXPECT_NEAR(c.c->Evaluate(c.t), c.v, 1e-5f) << "t=" << c.t;
}

TEST(AnimationCurveTest, HermiteSegmentUsesTangentsScaledByTheSegmentLength) {
    AnimationCurve c({{0.f, 0.f, 0.f, 2.f}, {2.f, 1.f, -1.f, 0.f}});
    const float s = 0.25f, dt = 2.f;
    const float h10 = s * s * s - 2.f * s * s + s, h01 = -2.f * s * s * s + 3.f * s * s, h11 = s * s * s - s * s;
    // With s = 0.25 the terms are 0.5625 + 0.15625 + 0.09375 = 0.8125. Leaving out dt would halve
    // the first and last.
    EXPECT_NEAR(c.Evaluate(0.5f), h10 * dt * 2.f + h01 * 1.f + h11 * dt * -1.f, 1e-6f);
    // The slope leaving the first key is its out tangent.
    EXPECT_NEAR((c.Evaluate(1e-3f) - c.Evaluate(0.f)) / 1e-3f, 2.f, 1e-2f);
}

TEST(AnimationCurveTest, KeysStaySortedAndInfiniteTangentSteps) {
    AnimationCurve c;
    EXPECT_EQ(c.Evaluate(1.f), 0.f);
    EXPECT_EQ(c.AddKey({1.f, 5.f}), 0);
    EXPECT_EQ(c.Evaluate(-1.f), 5.f);
    // The earlier time goes in front, so the new key takes index 0 and the old one moves to 1.
    EXPECT_EQ(c.AddKey({0.f, 2.f}), 0);
    EXPECT_EQ(c.AddKey({1.f, 9.f}), -1) << "a key already sits at t=1";
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(c.AddKey({0.5f, 3.f, 0.f, inf}), 1);
    ASSERT_EQ(c.length(), 3);
    // Still 5, so the refused key at t = 1 did not overwrite the value.
    EXPECT_EQ(c.keys()[2].value, 5.f);
    EXPECT_EQ(c.Evaluate(0.9f), 3.f) << "stepped segment holds its left value";
    c.RemoveKey(1);
    EXPECT_EQ(c.length(), 2);
}

}  // namespace
}  // namespace engine
