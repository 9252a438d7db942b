#pragma once
// Float tweens that feed a callback, for effects that drive several things from one value.
#include <functional>

#include "engine/tween.h"

namespace VeskExtensionsUtility {

// 0 to 1 over duration with the default ease.
engine::Tween& To(std::function<void(float)> callback, float duration);
// 0 to endValue over duration, linear.
engine::Tween& To(std::function<void(float)> callback, float endValue, float duration);

}  // namespace VeskExtensionsUtility
