#include "engine/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Family {
    const char* name;
    Ease in, out, inOut;
    float inAtHalf;  // closed form of the In curve at t = 0.5
    float inOutParam = kBackOvershoot;  // InOut's parameters, as an In curve of half the length
    float inOutPeriod = 0.f;
};

const Family kFamilies[] = {
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine, 1.f - std::cos(kPi / 4.f)},
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, 0.25f},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, 0.125f},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, 0.0625f},
    {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, 0.03125f},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, std::exp2(-5.f)},
    {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, 1.f - std::sqrt(0.75f)},
    // s = 1.70158: t^2 ((s + 1) t - s); InOut scales the overshoot by 1.525.
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack, 0.25f * (2.70158f * 0.5f - 1.70158f),
     kBackOvershoot * 1.525f},
    // a = 1, p = 0.3, s = p / 4: -2^(10 (t - 1)) sin((t - 1 - s) 2 pi / p); InOut uses p = 0.45.
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
     -std::exp2(-5.f) * std::sin((-0.5f - 0.075f) * 2.f * kPi / 0.3f), 1.f, 0.45f},
    // OutBounce(0.5) = 7.5625 (0.5 - 1.5 / 2.75)^2 + 0.75
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce,
     1.f - (7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f)},
};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_EQ(EvaluateEase(static_cast<Ease>(e), 0.f), 0.f) << "ease " << e;
        EXPECT_EQ(EvaluateEase(static_cast<Ease>(e), 1.f), 1.f) << "ease " << e;
    }
    EXPECT_EQ(EvaluateEase(Ease::Linear, 0.3f), 0.3f);
}

TEST(EaseTest, InCurvesMatchTheirClosedFormAtHalfTime) {
    for (const Family& f : kFamilies) EXPECT_NEAR(EvaluateEase(f.in, 0.5f), f.inAtHalf, 1e-5f) << f.name;
}

// Out is In mirrored through the centre; InOut is In squeezed into each half.
TEST(EaseTest, OutAndInOutAreBuiltFromIn) {
    for (const Family& f : kFamilies) {
        for (float t = 0.05f; t < 1.f; t += 0.05f) {
            EXPECT_NEAR(EvaluateEase(f.out, t), 1.f - EvaluateEase(f.in, 1.f - t), 1e-5f) << f.name << " t=" << t;
            float half = t < 0.5f ? 0.5f * EvaluateEase(f.in, 2.f * t, f.inOutParam, f.inOutPeriod)
                                  : 1.f - 0.5f * EvaluateEase(f.in, 2.f - 2.f * t, f.inOutParam, f.inOutPeriod);
            EXPECT_NEAR(EvaluateEase(f.inOut, t), half, 1e-5f) << f.name << " t=" << t;
        }
    }
}

TEST(EaseTest, BackOvershootAndElasticShapeFollowTheirParameters) {
    // No overshoot turns InBack into a plain cubic.
    EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.4f, 0.f, 0.f), 0.4f * 0.4f * 0.4f, 1e-6f);
    // The default Back dips below zero, a larger overshoot dips further.
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f), 0.f);
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f, 3.f, 0.f), EvaluateEase(Ease::InBack, 0.3f));
    // OutElastic overshoots 1 early; a larger amplitude overshoots more.
    float peak1 = 0.f, peak2 = 0.f;
    for (float t = 0.f; t < 0.3f; t += 0.001f) {
        peak1 = std::max(peak1, EvaluateEase(Ease::OutElastic, t));
        peak2 = std::max(peak2, EvaluateEase(Ease::OutElastic, t, 2.f, 0.f));
    }
    EXPECT_GT(peak1, 1.f);
    EXPECT_GT(peak2, peak1);
    // Bounce never leaves 0..1.
    for (float t = 0.f; t <= 1.f; t += 0.01f) {
        EXPECT_GE(EvaluateEase(Ease::OutBounce, t), 0.f);
        EXPECT_LE(EvaluateEase(Ease::OutBounce, t), 1.f + 1e-6f);
    }
}

}  // namespace
}  // namespace engine
