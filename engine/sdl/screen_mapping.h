#pragma once
// Maps between window pixels (origin top-left, y down) and engine screen points (origin
// bottom-left, y up). The engine screen keeps its own size; the window shows it as large as
// fits, centred, with bars on the sides that do not match its shape.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

namespace engine::sdl {

class ScreenMapping {
public:
    ScreenMapping() = default;
    ScreenMapping(glm::ivec2 windowSize, glm::ivec2 screenSize);

    glm::vec2 ScreenToWindow(glm::vec2 screenPoint) const;
    glm::vec2 WindowToScreen(glm::vec2 windowPixel) const;
    // Whether a window pixel falls on the shown screen (not on a bar).
    bool OnScreen(glm::vec2 windowPixel) const;
    // A window pixel moved onto the nearest point of the shown screen.
    glm::vec2 ClampToScreen(glm::vec2 windowPixel) const;

    // Window pixels per screen point.
    float scale() const { return scale_; }
    // The shown screen inside the window: top-left corner and size, in window pixels.
    glm::vec2 viewportOrigin() const { return origin_; }
    glm::vec2 viewportSize() const { return glm::vec2(screen_) * scale_; }

private:
    glm::ivec2 screen_{1, 1};
    float scale_ = 1.f;
    glm::vec2 origin_{0.f};
};

}  // namespace engine::sdl
