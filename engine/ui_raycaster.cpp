#include "engine/ui_raycaster.h"

#include <algorithm>
#include <cstdint>

#include "engine/canvas.h"
#include "engine/component_lookup.h"
#include "engine/rect_transform.h"
#include "engine/type_verdicts.h"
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

// Objects that may hold a canvas, by instance id: a tap's walk asks it of every object
// before the registry, and most hold none. Every canvas of a live object is marked.
class CanvasHolders {
public:
    void Mark(int id) { bits_[Word(id)] |= Bit(id); }
    bool Maybe(int id) const { return (bits_[Word(id)] & Bit(id)) != 0; }

private:
    static size_t Word(int id) { return (static_cast<unsigned>(id) >> 6) & 3u; }
    static uint64_t Bit(int id) { return uint64_t{1} << (static_cast<unsigned>(id) & 63u); }
    uint64_t bits_[4] = {};
};

// HasCanvas from the object's own components: a walk passes a few objects of many.
bool HoldsCanvas(const GameObject& go) {
    for (const auto& c : go.components())
        if (IsA<Canvas>(c.get())) return true;
    return false;
}

// The visible canvases, bottom first: sortingOrder, then creation order. holders, when
// given, is marked with every canvas's object, visible or not.
const std::vector<Canvas*>& StackedCanvases(const World& world, CanvasHolders* holders = nullptr) {
    // Kept between calls: the window asks every frame.
    static std::vector<Canvas*> canvases;
    canvases.clear();
    world.ForEachObjectOfType<Canvas>(
        [&](Canvas* c) {
            if (holders) holders->Mark(c->gameObject().GetInstanceID());
            if (c->isVisible()) canvases.push_back(c);
            return true;
        },
        holders != nullptr);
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

// An object of the walk and the layout it gives its children: its rectangle (or, without
// one, the nearest one above) and that rectangle's frame, each looked up or worked out once,
// when a graphic at or under it is tested first. Frames are what each rectangle's own walk
// up the parents would give, bit for bit.
struct LaidOut {
    const LaidOut* up = nullptr;
    const GameObject* go = nullptr;
    mutable bool looked = false;
    mutable const RectTransform* rect = nullptr;
    mutable bool known = false;
    mutable RectTransform::Frame frame;

    const RectTransform* Rect() const {
        if (!looked) {
            for (const auto& c : go->components())
                if (IsA<RectTransform>(c.get())) {
                    rect = static_cast<const RectTransform*>(c.get());
                    break;
                }
            looked = true;
        }
        return rect;
    }
    // This object when it has a rectangle, else the nearest one above; none at or above the
    // canvas (it lays out in what is above it).
    const LaidOut* Nearest() const {
        for (const LaidOut* l = this; l; l = l->up)
            if (l->Rect()) return l;
        return nullptr;
    }
    // The frame this object's rectangle lays its children out in.
    const RectTransform::Frame& Frame() const {
        if (!known) {
            const LaidOut* outer = up ? up->Nearest() : nullptr;
            frame = rect->FrameWithin(outer ? outer->Frame() : rect->ParentFrame());
            known = true;
        }
        return frame;
    }
};

// Targets for a graphic on here's object: the cheap flags and the rectangle first, so the
// whole raycastable test (canvas, visibility, groups) runs only for graphics under p.
bool TargetsIn(const Graphic& g, const LaidOut& here, glm::vec2 p) {
    if (!g.raycastTarget() || !g.enabled() || g.IsDestroying()) return false;
    const RectTransform* rt = here.Rect();
    if (!rt) return false;
    const LaidOut* outer = here.up ? here.up->Nearest() : nullptr;
    const Rect r = outer ? rt->ScreenRectAt(outer->Frame(), rt->anchoredPosition()) : rt->GetScreenRect();
    return r.Contains(p) && g.isRaycastable();
}

// The first target of Collect's order read backwards (topmost first), without walking what
// lies under it: later children before earlier ones, children before their parent, and of
// an object's own graphics the last that is one. above is the walked object's parent (none
// at the canvas).
Graphic* TopTarget(const World& world, const CanvasHolders& holders, const GameObject& go, bool isCanvasRoot,
                   const LaidOut* above, glm::vec2 p) {
    if (!go.activeInHierarchy() || go.IsDestroying()) return nullptr;
    if (!isCanvasRoot && holders.Maybe(go.GetInstanceID()) && HoldsCanvas(go)) return nullptr;
    const LaidOut here{above, &go, false, nullptr, false, {}};
    const auto& children = go.transform().children();
    for (size_t i = children.size(); i-- > 0;)
        if (Graphic* g = TopTarget(world, holders, children[i]->gameObject(), false, &here, p)) return g;
    // The object's own few components, each type's verdict remembered, rather than a search
    // of the world's list of graphics: same graphics, same order.
    Graphic* top = nullptr;
    for (const auto& c : go.components())
        if (IsA<Graphic>(c.get()) && TargetsIn(*static_cast<Graphic*>(c.get()), here, p)) top = static_cast<Graphic*>(c.get());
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
    CanvasHolders holders;
    const auto& canvases = StackedCanvases(world, &holders);
    for (size_t i = canvases.size(); i-- > 0;)
        if (Graphic* g = TopTarget(world, holders, canvases[i]->gameObject(), true, nullptr, p)) return g;
    return nullptr;
}

std::vector<Graphic*> UiRaycaster::RaycastAll(glm::vec2 p) { return RaycastAll(World::Current(), p); }
Graphic* UiRaycaster::Raycast(glm::vec2 p) { return Raycast(World::Current(), p); }

}  // namespace engine
