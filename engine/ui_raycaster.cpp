#include "engine/ui_raycaster.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/component_lookup.h"
#include "engine/rect_transform.h"
#include "engine/ui_graphic.h"
#include "engine/world.h"

namespace engine {

namespace {
// Pre-order walk of one canvas: parents before children, siblings in order. Child canvases
// are stacked on their own, so their subtrees are left out here.
bool HasCanvas(const World& world, const GameObject& go) {
    bool found = false;
    // Read from the registry: a cast of every component of every object costs a tap its frame.
    world.ForEachComponentOn<Canvas>(go, [&](Canvas*) { return !(found = true); });
    return found;
}

void Collect(const World& world, const GameObject& go, bool isCanvasRoot, std::vector<Graphic*>& out) {
    if (!go.activeInHierarchy() || go.IsDestroying()) return;
    if (!isCanvasRoot && HasCanvas(world, go)) return;
    world.ForEachComponentOn<Graphic>(go, [&](Graphic* g) {
        if (g->isDrawn()) out.push_back(g);
        return true;
    });
    for (auto* ch : go.transform().children()) Collect(world, ch->gameObject(), false, out);
}

// The visible canvases, bottom first: sortingOrder, then creation order.
const std::vector<Canvas*>& StackedCanvases(const World& world) {
    // Kept between calls: the window asks every frame.
    static std::vector<Canvas*> canvases;
    canvases.clear();
    world.ForEachObjectOfType<Canvas>([&](Canvas* c) {
        if (c->isVisible()) canvases.push_back(c);
        return true;
    });
    // Stable, and without the buffer std::stable_sort takes; a frame has a few canvases.
    for (size_t i = 1; i < canvases.size(); ++i) {
        Canvas* c = canvases[i];
        size_t j = i;
        for (; j > 0 && c->sortingOrder() < canvases[j - 1]->sortingOrder(); --j) canvases[j] = canvases[j - 1];
        canvases[j] = c;
    }
    return canvases;
}

bool Targets(const Graphic& g, glm::vec2 p) { return g.isRaycastable() && g.rectTransform()->ScreenPointInside(p); }

// The layout above an object of the walk: the nearest rectangle above it and that
// rectangle's frame, worked out once, when a graphic under it is tested first. Frames are
// what each rectangle's own walk up the parents would give, bit for bit.
struct LaidOut {
    const LaidOut* up = nullptr;
    const RectTransform* rect = nullptr;
    mutable bool known = false;
    mutable RectTransform::Frame frame;

    // The frame rect lays its children out in; rect's own frame needs the one above it.
    const RectTransform::Frame& Frame() const {
        if (!known) {
            frame = rect->FrameWithin(up ? up->Frame() : rect->ParentFrame());
            known = true;
        }
        return frame;
    }
};

bool TargetsIn(const Graphic& g, const LaidOut* above, glm::vec2 p) {
    if (!g.isRaycastable()) return false;
    const RectTransform* rt = g.rectTransform();
    const Rect r = above ? rt->ScreenRectAt(above->Frame(), rt->anchoredPosition()) : rt->GetScreenRect();
    return r.Contains(p);
}

// The first target of Collect's order read backwards (topmost first), without walking what
// lies under it: later children before earlier ones, children before their parent, and of
// an object's own graphics the last that is one. above is the nearest rectangle walked
// over (none at the canvas: it lays out in what is above it).
Graphic* TopTarget(const World& world, const GameObject& go, bool isCanvasRoot, const LaidOut* above, glm::vec2 p) {
    if (!go.activeInHierarchy() || go.IsDestroying()) return nullptr;
    if (!isCanvasRoot && HasCanvas(world, go)) return nullptr;
    const auto& children = go.transform().children();
    if (!children.empty()) {
        const RectTransform* own = FirstComponentOn<RectTransform>(go);
        LaidOut here{above, own, false, {}};
        const LaidOut* below = own ? &here : above;
        for (size_t i = children.size(); i-- > 0;)
            if (Graphic* g = TopTarget(world, children[i]->gameObject(), false, below, p)) return g;
    }
    Graphic* top = nullptr;
    world.ForEachComponentOn<Graphic>(go, [&](Graphic* g) {
        if (TargetsIn(*g, above, p)) top = g;
        return true;
    });
    return top;
}
}  // namespace

std::vector<Graphic*> UiRaycaster::DrawOrder(const World& world) {
    std::vector<Graphic*> out;
    DrawOrder(world, out);
    return out;
}

void UiRaycaster::DrawOrder(const World& world, std::vector<Graphic*>& out) {
    out.clear();
    for (auto* c : StackedCanvases(world)) Collect(world, c->gameObject(), true, out);
}

std::vector<Graphic*> UiRaycaster::RaycastAll(const World& world, glm::vec2 p) {
    std::vector<Graphic*> drawn = DrawOrder(world);
    std::vector<Graphic*> hits;
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        if (Targets(**it, p)) hits.push_back(*it);
    return hits;
}

Graphic* UiRaycaster::Raycast(const World& world, glm::vec2 p) {
    // A tap stops at its target: what is drawn under it is never walked.
    const auto& canvases = StackedCanvases(world);
    for (size_t i = canvases.size(); i-- > 0;)
        if (Graphic* g = TopTarget(world, canvases[i]->gameObject(), true, nullptr, p)) return g;
    return nullptr;
}

std::vector<Graphic*> UiRaycaster::RaycastAll(glm::vec2 p) { return RaycastAll(World::Current(), p); }
Graphic* UiRaycaster::Raycast(glm::vec2 p) { return Raycast(World::Current(), p); }

}  // namespace engine
