#pragma once
// Easing curves: map normalized time 0..1 to progress, 0 at 0 and exactly 1 at 1.
// Back and Elastic leave the 0..1 range on the way.
namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr float kBackOvershoot = 1.70158f;

// With each family's defaults: Back overshoot 1.70158, Elastic amplitude 1 and period
// 0.3 (0.45 for InOutElastic).
float EvaluateEase(Ease ease, float t);
// overshootOrAmplitude is the Back overshoot, or the Elastic amplitude (below 1 acts as 1);
// period is the Elastic period as a fraction of the duration, 0 or less picks the default.
// Other eases ignore both.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude, float period);

}  // namespace engine
