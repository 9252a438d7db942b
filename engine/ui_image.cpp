/*
 * Clamps the shown share of an image: 1.5 is kept as 1, -0.2 as 0.
 */
#include "engine/ui_image.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float a) { fillAmount_ = std::clamp(a, 0.f, 1.f); }

}  // namespace engine
