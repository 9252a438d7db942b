#pragma once
// What a tap at a screen point would hit on the UI. Canvases are stacked by sortingOrder
// (higher on top; equal orders: the later-created canvas on top); within a canvas, later
// siblings and children are drawn over earlier ones and their parents. A graphic is a
// target when it is drawn (active, enabled, under a visible canvas), is a raycast target and
// every CanvasGroup above it blocks raycasts. The static calls act on World::Current().
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

namespace engine {

class Graphic;
class World;

class UiRaycaster {
public:
    // Topmost first.
    static std::vector<Graphic*> RaycastAll(glm::vec2 screenPoint);
    static std::vector<Graphic*> RaycastAll(const World& world, glm::vec2 screenPoint);
    // The topmost target, or null.
    static Graphic* Raycast(glm::vec2 screenPoint);
    static Graphic* Raycast(const World& world, glm::vec2 screenPoint);

    // Every drawn graphic, bottom first (the order a window paints them in).
    static std::vector<Graphic*> DrawOrder(const World& world);
    // The same into out (emptied first), reusing its storage.
    static void DrawOrder(const World& world, std::vector<Graphic*>& out);
};

}  // namespace engine
