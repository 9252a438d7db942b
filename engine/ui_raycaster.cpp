#include "engine/ui_raycaster.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/rect_transform.h"
#include "engine/ui_graphic.h"
#include "engine/world.h"

namespace engine {

namespace {
// Pre-order walk of one canvas: parents before children, siblings in order. Child canvases
// are stacked on their own, so their subtrees are left out here.
void Collect(const GameObject& go, bool isCanvasRoot, std::vector<Graphic*>& out) {
    if (!go.activeInHierarchy() || go.IsDestroying()) return;
    if (!isCanvasRoot && go.GetComponent<Canvas>()) return;
    for (auto* g : go.GetComponents<Graphic>())
        if (g->isDrawn()) out.push_back(g);
    for (auto* ch : go.transform().children()) Collect(ch->gameObject(), false, out);
}
}  // namespace

std::vector<Graphic*> UiRaycaster::DrawOrder(const World& world) {
    std::vector<Canvas*> canvases;
    for (auto* c : world.FindObjectsOfType<Canvas>())
        if (c->isVisible()) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    std::vector<Graphic*> out;
    for (auto* c : canvases) Collect(c->gameObject(), true, out);
    return out;
}

std::vector<Graphic*> UiRaycaster::RaycastAll(const World& world, glm::vec2 p) {
    std::vector<Graphic*> drawn = DrawOrder(world);
    std::vector<Graphic*> hits;
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        Graphic* g = *it;
        if (g->isRaycastable() && g->rectTransform()->ScreenPointInside(p)) hits.push_back(g);
    }
    return hits;
}

Graphic* UiRaycaster::Raycast(const World& world, glm::vec2 p) {
    std::vector<Graphic*> drawn = DrawOrder(world);
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        if ((*it)->isRaycastable() && (*it)->rectTransform()->ScreenPointInside(p)) return *it;
    return nullptr;
}

std::vector<Graphic*> UiRaycaster::RaycastAll(glm::vec2 p) { return RaycastAll(World::Current(), p); }
Graphic* UiRaycaster::Raycast(glm::vec2 p) { return Raycast(World::Current(), p); }

}  // namespace engine
