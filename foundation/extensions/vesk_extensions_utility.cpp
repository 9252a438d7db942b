/*
 * Both overloads start a value tween at 0 and return it by reference, so a caller can chain
 * further settings such as OnComplete.
 */
#include "foundation/extensions/vesk_extensions_utility.h"

#include <utility>

#include "engine/ease.h"

namespace VeskExtensionsUtility {

engine::Tween& To(std::function<void(float)> callback, float duration) {
    return engine::Tweens::Value(0.f, 1.f, duration, std::move(callback));
}

engine::Tween& To(std::function<void(float)> callback, float endValue, float duration) {
    return engine::Tweens::Value(0.f, endValue, duration, std::move(callback)).SetEase(engine::Ease::Linear);
}

}  // namespace VeskExtensionsUtility
