/*
 * Maps progress through an animation to an eased value for each curve family. The short
 * EvaluateEase supplies default shape values and calls the full one, which pins both ends, settles
 * the period and then picks a formula. Most formulas are written out in the switch, while bounce
 * and elastic share helpers that the in, out and in-out forms reuse by mirroring or halving time.
 * Back and elastic curves may leave the range 0 to 1 on the way, so callers must not rely on it.
 */
#include "engine/ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.f * kPi;

// Four parabolas joined where each reaches 1. As n equals d squared, the first arrives at 1 when t
// is 1/d; at 2/d the second gives n * (0.5/d)^2 + 0.75 = 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Phase shift that makes the first swing of amplitude a start at rest.
float ElasticShift(float& a, float p) {
    // An amplitude below 1 could not reach the target and would put asin outside its domain. It is
    // raised through the reference, so callers must call this before using a; p / 4 is the general
    // formula at a = 1.
    if (a < 1.f) {
        a = 1.f;
        return p / 4.f;
    }
    return p / kTwoPi * std::asin(1.f / a);
}

float InElastic(float t, float a, float p) {
    float s = ElasticShift(a, p);
    t -= 1.f;
    // At the end t is 0 after the shift, and the sine gives -1/a, so the product comes out at
    // exactly 1 in theory.
    return -(a * std::exp2(10.f * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
    float s = ElasticShift(a, p);
    return a * std::exp2(-10.f * t) * std::sin((t - s) * kTwoPi / p) + 1.f;
}
}  // namespace

float EvaluateEase(Ease e, float t) {
    bool elastic = e == Ease::InElastic || e == Ease::OutElastic || e == Ease::InOutElastic;
    // k carries two meanings, amplitude for elastic and overshoot for back; the period of 0 asks
    // for the default.
    return EvaluateEase(e, t, elastic ? 1.f : kBackOvershoot, 0.f);
}

float EvaluateEase(Ease e, float t, float k, float period) {
    // Exact ends whatever the family; Expo and Elastic only approach them.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    const float p = period > 0.f ? period : (e == Ease::InOutElastic ? 0.45f : 0.3f);
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.f - std::cos(t * kPi / 2.f);
        case Ease::OutSine: return std::sin(t * kPi / 2.f);
        case Ease::InOutSine: return 0.5f * (1.f - std::cos(kPi * t));
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = 1.f - t; return 1.f - u * u * u; }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.f * t * t * t;
            float u = 1.f - t;
            return 1.f - 4.f * u * u * u;
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: { float u = 1.f - t; return 1.f - u * u * u * u; }
        case Ease::InOutQuart: {
            // The factor makes the halves meet: 8 * 0.5^4 = 0.5. Cubic uses 4 and quintic 16 for
            // the same reason.
            if (t < 0.5f) return 8.f * t * t * t * t;
            float u = 1.f - t;
            return 1.f - 8.f * u * u * u * u;
        }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: { float u = 1.f - t; return 1.f - u * u * u * u * u; }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.f * t * t * t * t * t;
            float u = 1.f - t;
            return 1.f - 16.f * u * u * u * u * u;
        }
        case Ease::InExpo: return std::exp2(10.f * (t - 1.f));
        case Ease::OutExpo: return 1.f - std::exp2(-10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::exp2(20.f * t - 10.f) : 1.f - 0.5f * std::exp2(10.f - 20.f * t);
        case Ease::InCirc: return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc: { float u = t - 1.f; return std::sqrt(1.f - u * u); }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1.f - std::sqrt(1.f - 4.f * t * t));
            float u = 2.f - 2.f * t;
            return 0.5f * (std::sqrt(1.f - u * u) + 1.f);
        }
        // Negative while t is below k / (k + 1): with k = 1 and t = 0.25 it gives 0.0625 * (0.5 -
        // 1) = -0.03125.
        case Ease::InBack: return t * t * ((k + 1.f) * t - k);
        case Ease::OutBack: { float u = t - 1.f; return u * u * ((k + 1.f) * u + k) + 1.f; }
        case Ease::InOutBack: {
            float s = k * 1.525f;
            float u = 2.f * t;
            if (u < 1.f) return 0.5f * (u * u * ((s + 1.f) * u - s));
            // Moves the second half from 1..2 to -1..0, so it lands on 2 before halving.
            u -= 2.f;
            return 0.5f * (u * u * ((s + 1.f) * u + s) + 2.f);
        }
        case Ease::InElastic: return InElastic(t, k, p);
        case Ease::OutElastic: return OutElastic(t, k, p);
        case Ease::InOutElastic:
            // Each half runs its curve at double speed and half height; both meet at 0.5.
            return t < 0.5f ? 0.5f * InElastic(2.f * t, k, p) : 0.5f * OutElastic(2.f * t - 1.f, k, p) + 0.5f;
        case Ease::InBounce: return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // The first half plays the bounce backwards and upside down, so the small bounces come
            // at the start.
            return t < 0.5f ? 0.5f * (1.f - OutBounce(1.f - 2.f * t)) : 0.5f * (1.f + OutBounce(2.f * t - 1.f));
    }
    return t;
}

}  // namespace engine
