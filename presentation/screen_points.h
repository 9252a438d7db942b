#pragma once
// Screen points (pixels, origin bottom-left) for UI objects that overlay the screen: fly-in
// icons and floating texts are placed where something happened, whatever the parent layout.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace ScreenPoints {

// Where the rectangle's pivot is on the screen.
glm::vec2 PivotOf(const engine::RectTransform& rect);
// Moves the rectangle (anchored position only) so its pivot lands on the screen point.
void PlacePivotAt(engine::RectTransform& rect, glm::vec2 screenPoint);
// A world position seen by the main camera, z dropped; the point itself when there is no
// camera, so headless set-ups without one still place things somewhere sensible.
glm::vec2 FromWorld(const glm::vec3& world);

}  // namespace ScreenPoints
