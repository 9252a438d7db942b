/*
 * Converts between screen points and the places of interface rectangles, and from world positions
 * to screen points. Reading and placing share one pivot formula, so a placed rectangle reads back
 * at its target.
 */
#include "presentation/screen_points.h"

#include "engine/camera.h"
#include "engine/rect_transform.h"

namespace ScreenPoints {

namespace {
// The pivot is a fraction of the size: a corner at (100, 200), size (50, 40) and pivot (0.2, 0.9)
// give (110, 236).
glm::vec2 PivotIn(const engine::RectTransform& rect, const engine::Rect& screenRect) {
    return screenRect.min() + screenRect.size() * rect.pivot();
}
}  // namespace

glm::vec2 PivotOf(const engine::RectTransform& rect) { return PivotIn(rect, rect.GetScreenRect()); }

void PlacePivotAt(engine::RectTransform& rect, glm::vec2 screenPoint) {
    // The parent's mapping is linear in the anchored position: measure it at two points.
    const engine::RectTransform::Frame parent = rect.ParentFrame();
    const auto pivotAt = [&](glm::vec2 p) { return PivotIn(rect, rect.ScreenRectAt(parent, p)); };
    const glm::vec2 origin = pivotAt({0.f, 0.f});
    glm::vec2 perUnit = pivotAt({1.f, 1.f}) - origin;
    // An axis the parent squashes to nothing would divide by zero; 1 keeps the result finite.
    if (perUnit.x == 0.f) perUnit.x = 1.f;
    if (perUnit.y == 0.f) perUnit.y = 1.f;
    // With an origin of (270, 480) and (0.5, 2) pixels per unit, the point (300, 500) needs the
    // position (60, 10).
    rect.SetAnchoredPosition((screenPoint - origin) / perUnit);
}

glm::vec2 FromWorld(const glm::vec3& world) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return {world.x, world.y};
    const glm::vec3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace ScreenPoints
