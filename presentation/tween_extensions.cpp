/*
 * Builds a tween whose every step rewrites a label as prefix, whole number and suffix.
 */
#include "presentation/tween_extensions.h"

#include <cmath>

#include "engine/object.h"

namespace TweenExtensions {

engine::Tween* SetTextWithTween(engine::Text* label, int startValue, int endValue, float duration,
                                const std::string& textStartW, const std::string& textEndW) {
    if (!label) return nullptr;
    // The tween can outlast the label, so the callback holds a weak handle and skips the write
    // once the label is gone.
    engine::Ref<engine::Text> ref(label);
    auto write = [ref, textStartW, textEndW](float v) {
        // Rounds to the nearest whole number: 249.6 is written as 250, where a plain cast would
        // give 249.
        if (ref) ref->SetText(textStartW + std::to_string(static_cast<int>(std::lround(v))) + textEndW);
    };
    engine::Tween& t = engine::Tweens::Value(static_cast<float>(startValue), static_cast<float>(endValue), duration,
                                             write)
                           .SetEase(engine::Ease::OutSine)
                           .SetTarget(label);
    return &t;
}

}  // namespace TweenExtensions
