#include "engine/ui_raycaster.h"

#include <algorithm>
#include <cstdint>

#include "engine/canvas.h"
#include "engine/component_lookup.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "engine/transform.h"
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

// The tappable part of every visible canvas's tree, flattened: the objects with a rectangle,
// each with the nearest one above it in its canvas, and the graphics on them, topmost first
// (Collect's order read backwards). Which objects, graphics and canvases these are, and their
// order, follow the activity count, sibling orders and sorting orders alone, so a tap reads
// the kept arrays while those stay; rectangles, flags and groups are read at each tap.
class TapList {
public:
    Graphic* Top(const World& world, glm::vec2 p) {
        if (!Holds(world)) Build(world);
        // A press and its release often come with nothing moved in between: the frames
        // worked out for the first are good for the second.
        const FrameStamp frames = FramesNow();
        if (!(framesStamp_ == frames)) {
            known_.assign(nodes_.size(), 0);
            framesStamp_ = frames;
        }
        for (const Entry& e : entries_) {
            const Graphic& g = *e.graphic;
            if (!g.raycastTarget() || !g.enabled() || g.IsDestroying()) continue;
            const Node& n = nodes_[e.node];
            const Rect r = n.outer >= 0 ? n.rect->ScreenRectAt(FrameOf(n.outer), n.rect->anchoredPosition())
                                        : n.rect->GetScreenRect();
            if (r.Contains(p) && g.isRaycastable()) return e.graphic;
        }
        return nullptr;
    }

private:
    struct Node {
        const RectTransform* rect;
        int outer;  // the nearest object above with a rectangle, in the same canvas; -1: none
    };
    struct Entry {
        Graphic* graphic;
        size_t node;
    };
    struct Stamp {
        const World* world = nullptr;
        uint64_t activity = ~uint64_t(0), siblings = 0, sorting = 0;
        bool operator==(const Stamp&) const = default;
    };

    // What the frames of the nodes with children are worked out from, beyond the structure:
    // their layouts and the scalers (the layout count), scales and parents' poses (any
    // move), and the screen.
    struct FrameStamp {
        uint64_t moves = ~uint64_t(0), layout = ~uint64_t(0);
        int width = -1, height = -1;
        bool operator==(const FrameStamp&) const = default;
    };
    static FrameStamp FramesNow() {
        return {Transform::changeCount(), RectTransform::parentLayoutChangeCount(), Screen::width(), Screen::height()};
    }

    static Stamp Now(const World& world) {
        return {&world, Object::activityChangeCount(), Transform::siblingOrderChangeCount(),
                Canvas::sortingChangeCount()};
    }
    bool Holds(const World& world) const { return stamp_ == Now(world); }

    void Build(const World& world) {
        nodes_.clear();
        entries_.clear();
        CanvasHolders holders;
        for (Canvas* c : StackedCanvases(world, &holders)) Walk(holders, c->gameObject(), true, -1);
        std::reverse(entries_.begin(), entries_.end());
        frames_.resize(nodes_.size());
        framesStamp_ = {};
        stamp_ = Now(world);
    }

    // Collect's walk: parents before children, an object's graphics in component order.
    void Walk(const CanvasHolders& holders, const GameObject& go, bool isCanvasRoot, int outer) {
        if (!go.activeInHierarchy() || go.IsDestroying()) return;
        if (!isCanvasRoot && holders.Maybe(go.GetInstanceID()) && HoldsCanvas(go)) return;
        const RectTransform* rect = nullptr;
        for (const auto& c : go.components())
            if (IsA<RectTransform>(c.get())) {
                rect = static_cast<const RectTransform*>(c.get());
                break;
            }
        int here = outer;
        if (rect) {
            here = static_cast<int>(nodes_.size());
            nodes_.push_back({rect, outer});
            for (const auto& c : go.components())
                if (IsA<Graphic>(c.get())) entries_.push_back({static_cast<Graphic*>(c.get()), size_t(here)});
        }
        for (auto* ch : go.transform().children()) Walk(holders, ch->gameObject(), false, here);
    }

    // The frame node i lays its children out in, worked out once a tap.
    const RectTransform::Frame& FrameOf(int i) {
        const size_t at = static_cast<size_t>(i);
        if (!known_[at]) {
            const Node& n = nodes_[at];
            frames_[at] = n.rect->FrameWithin(n.outer >= 0 ? FrameOf(n.outer) : n.rect->ParentFrame());
            known_[at] = 1;
        }
        return frames_[at];
    }

    Stamp stamp_;
    FrameStamp framesStamp_;
    std::vector<Node> nodes_;
    std::vector<Entry> entries_;
    std::vector<RectTransform::Frame> frames_;
    std::vector<unsigned char> known_;
};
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
    // Taps come a few a frame, the trees they read change far less often.
    static TapList kept;
    return kept.Top(world, p);
}

std::vector<Graphic*> UiRaycaster::RaycastAll(glm::vec2 p) { return RaycastAll(World::Current(), p); }
Graphic* UiRaycaster::Raycast(glm::vec2 p) { return Raycast(World::Current(), p); }

}  // namespace engine
