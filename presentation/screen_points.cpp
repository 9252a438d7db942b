#include "presentation/screen_points.h"

#include "engine/camera.h"
#include "engine/rect_transform.h"

namespace ScreenPoints {

glm::vec2 PivotOf(const engine::RectTransform& rect) {
    const engine::Rect r = rect.GetScreenRect();
    return r.min() + r.size() * rect.pivot();
}

void PlacePivotAt(engine::RectTransform& rect, glm::vec2 screenPoint) {
    // The parent's mapping is linear in the anchored position: measure it at two points.
    rect.SetAnchoredPosition({0.f, 0.f});
    const glm::vec2 origin = PivotOf(rect);
    rect.SetAnchoredPosition({1.f, 1.f});
    glm::vec2 perUnit = PivotOf(rect) - origin;
    if (perUnit.x == 0.f) perUnit.x = 1.f;
    if (perUnit.y == 0.f) perUnit.y = 1.f;
    rect.SetAnchoredPosition((screenPoint - origin) / perUnit);
}

glm::vec2 FromWorld(const glm::vec3& world) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return {world.x, world.y};
    const glm::vec3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace ScreenPoints
