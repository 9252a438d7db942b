/*
 * Fits the engine screen into the window at one scale, centred, and converts points between the
 * two, flipping y.
 */
#include "engine/sdl/screen_mapping.h"

#include <algorithm>

namespace engine::sdl {

ScreenMapping::ScreenMapping(glm::ivec2 windowSize, glm::ivec2 screenSize)
    : screen_(glm::max(screenSize, glm::ivec2(1))) {
    // Sizes below 1 count as 1, so the scale stays above zero and WindowToScreen can divide by it.
    glm::vec2 window = glm::max(glm::vec2(windowSize), glm::vec2(1.f));
    // The tighter side decides: 1080x960 showing 1080x1920 gives min(1, 0.5) = 0.5 and bars of
    // (1080 - 540) / 2 = 270.
    scale_ = std::min(window.x / static_cast<float>(screen_.x), window.y / static_cast<float>(screen_.y));
    origin_ = (window - glm::vec2(screen_) * scale_) * 0.5f;
}

glm::vec2 ScreenMapping::ScreenToWindow(glm::vec2 p) const {
    return {origin_.x + p.x * scale_, origin_.y + (static_cast<float>(screen_.y) - p.y) * scale_};
}

glm::vec2 ScreenMapping::WindowToScreen(glm::vec2 w) const {
    return {(w.x - origin_.x) / scale_, static_cast<float>(screen_.y) - (w.y - origin_.y) / scale_};
}

bool ScreenMapping::OnScreen(glm::vec2 w) const {
    glm::vec2 rel = w - origin_;
    glm::vec2 size = viewportSize();
    return rel.x >= 0.f && rel.y >= 0.f && rel.x < size.x && rel.y < size.y;
}

glm::vec2 ScreenMapping::ClampToScreen(glm::vec2 w) const {
    glm::vec2 size = viewportSize();
    // Keep strictly inside: the far edges belong to the bars.
    glm::vec2 hi = origin_ + glm::max(size - glm::vec2(0.01f), glm::vec2(0.f));
    return glm::clamp(w, origin_, hi);
}

}  // namespace engine::sdl
