/*
 * Turns a fill fraction into a blend shape weight and a material colour on one renderer.
 */
#include "presentation/progress_bar_util.h"

#include <algorithm>
#include <cmath>

ProgressBarUtil::ProgressBarUtil(engine::SkinnedMeshRenderer* renderer, float startH, float endH)
    : _renderer(renderer), _startH(startH), _endH(endH) {}

glm::vec4 ProgressBarUtil::ColourOf(float p) {
    // Hue in sixths of the circle: 0 is red, 2 (a third) is green; s = v = 1.
    const float h = std::clamp(p, 0.f, 1.f) * 2.f;
    // The channel that is not full: p = 0.25 gives h = 0.5 and x = 0.5, which is orange.
    const float x = 1.f - std::fabs(std::fmod(h, 2.f) - 1.f);
    return h < 1.f ? glm::vec4(1.f, x, 0.f, 1.f) : glm::vec4(x, 1.f, 0.f, 1.f);
}

void ProgressBarUtil::SetPercentage(float p) {
    _percentage = p;
    if (!_renderer) return;
    _renderer->SetBlendShapeWeight(0, (1.f - p) * 100.f);
    // The shared material is recoloured, so other renderers using it change too.
    if (auto material = _renderer->sharedMaterial()) material->color = ColourOf(p);
}
