#pragma once
// Counting texts: a number that runs up (or down) in a label, "+" and "$" around it.
#include <string>

#include "engine/tween.h"
#include "engine/ui_text.h"

namespace TweenExtensions {

// Counts from startValue to endValue over duration (out-sine) and writes
// textStartW + value + textEndW into the label at every step. Null for a missing label.
engine::Tween* SetTextWithTween(engine::Text* label, int startValue, int endValue, float duration,
                                const std::string& textStartW = "", const std::string& textEndW = "");

}  // namespace TweenExtensions
