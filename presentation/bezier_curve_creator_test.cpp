/*
 * Compares the sampled curve with the engine's own Bezier evaluation, point by point, and checks
 * the inputs that must give no samples.
 */
#include "presentation/bezier_curve_creator.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/bezier.h"

namespace {

const std::vector<glm::vec3> kPoints{{0.f, 0.f, 0.f}, {1.f, 3.f, 0.f}, {4.f, 3.f, 1.f}, {5.f, 0.f, 2.f}};

TEST(BezierCurveCreator, SamplesFromTheFirstStepToTheFirstStepAtOrPastTheEnd) {
    struct Case {
        float speed;
        std::vector<float> ts;
    };
    // At 0.3 the sum after three steps is 0.9, still below 1, so a fourth sample falls at 1.2. A
    // speed of 1 or more gives one sample, at the speed itself.
    const Case cases[] = {
        {0.3f, {0.3f, 0.6f, 0.9f, 1.2f}},  // the last point lies beyond P3
        {0.25f, {0.25f, 0.5f, 0.75f, 1.f}},
        {1.f, {1.f}},
        {2.f, {2.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        const auto curve = BezierCurveCreator::GetBezierCurve(kPoints, c.speed);
        ASSERT_EQ(curve.size(), c.ts.size());
        for (size_t i = 0; i < curve.size(); ++i) {
            const glm::vec3 want = engine::BezierPoint(kPoints[0], kPoints[1], kPoints[2], kPoints[3], c.ts[i]);
            EXPECT_NEAR(glm::length(curve[i] - want), 0.f, 1e-4f) << "sample " << i;
        }
    }
    // Exact equality holds because 0.25 adds up to 1 without rounding, which leaves only the P3
    // term.
    EXPECT_EQ(BezierCurveCreator::GetBezierCurve(kPoints, 0.25f).back(), kPoints[3]);
}

TEST(BezierCurveCreator, NoSamplesWithoutFourPointsOrAPositiveSpeed) {
    EXPECT_TRUE(BezierCurveCreator::GetBezierCurve({kPoints[0], kPoints[1], kPoints[2]}, 0.1f).empty());
    EXPECT_TRUE(BezierCurveCreator::GetBezierCurve(kPoints, 0.f).empty());
    EXPECT_TRUE(BezierCurveCreator::GetBezierCurve(kPoints, -0.5f).empty());
}

}  // namespace
