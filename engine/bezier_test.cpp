/*
 * Checks the Bezier point and derivative against closed forms and finite differences, then the
 * sampled path against the points it should pass through.
 */
#include "engine/bezier.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectVec(glm::vec3 a, glm::vec3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

const glm::vec3 P0(0, 0, 0), P1(1, 2, 0), P2(3, 2, 1), P3(4, 0, 2);

TEST(BezierTest, PointHitsEndsAndTheMidpointFormula) {
    ExpectVec(BezierPoint(P0, P1, P2, P3, 0.f), P0);
    ExpectVec(BezierPoint(P0, P1, P2, P3, 1.f), P3);
    // At t = 0.5 the weights are 1, 3, 3 and 1 eighths.
    ExpectVec(BezierPoint(P0, P1, P2, P3, 0.5f), (P0 + 3.f * P1 + 3.f * P2 + P3) / 8.f);
    // Handles a third of the way along a line keep the curve on it, at uniform speed.
    glm::vec2 a(0, 0), b(3, 6);
    // Uniform speed puts t = 0.25 a quarter of the way to (3, 6), at (0.75, 1.5).
    glm::vec2 m = BezierPoint(a, a + (b - a) / 3.f, a + 2.f * (b - a) / 3.f, b, 0.25f);
    EXPECT_NEAR(m.x, 0.75f, 1e-5f);
    EXPECT_NEAR(m.y, 1.5f, 1e-5f);
}

TEST(BezierTest, DerivativeMatchesFiniteDifferenceAndHandles) {
    ExpectVec(BezierDerivative(P0, P1, P2, P3, 0.f), 3.f * (P1 - P0));
    ExpectVec(BezierDerivative(P0, P1, P2, P3, 1.f), 3.f * (P3 - P2));
    // These values keep t - h and t + h inside 0..1. Dividing by 2h = 0.002 magnifies float
    // rounding, hence the looser tolerance.
    for (float t : {0.2f, 0.5f, 0.8f}) {
        const float h = 1e-3f;
        glm::vec3 fd = (BezierPoint(P0, P1, P2, P3, t + h) - BezierPoint(P0, P1, P2, P3, t - h)) / (2.f * h);
        ExpectVec(BezierDerivative(P0, P1, P2, P3, t), fd, 2e-2f);
    }
}

TEST(BezierTest, PathSamplesEachSegmentAndPassesThroughAnchors) {
    const glm::vec3 Q1(5, -1, 2), Q2(7, 0, 3), Q3(8, 1, 1);
    std::vector<glm::vec3> cp = {P0, P1, P2, P3, Q1, Q2, Q3};
    auto s = SampleBezierPath(cp, 4);
    // Two segments of 4 samples plus the first anchor make 9; index 4 is the shared anchor, and 2
    // and 6 are the segment midpoints.
    ASSERT_EQ(s.size(), 9u);
    ExpectVec(s[0], P0);
    ExpectVec(s[2], BezierPoint(P0, P1, P2, P3, 0.5f));
    ExpectVec(s[4], P3);
    ExpectVec(s[6], BezierPoint(P3, Q1, Q2, Q3, 0.5f));
    ExpectVec(s[8], Q3);
    EXPECT_TRUE(SampleBezierPath({P0, P1, P2}, 4).empty());
    EXPECT_TRUE(SampleBezierPath({P0, P1, P2, P3, Q1}, 4).empty()) << "not 3n + 1 points";
}

}  // namespace
}  // namespace engine
