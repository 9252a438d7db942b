#include "engine/canvas_group.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/structure_changes.h"
#include "engine/world.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) { Change(alpha_, std::clamp(a, 0.f, 1.f)); }

template <class F>
void CanvasGroup::ForEachCounting(const GameObject& go, F&& visit) {
    // Every button and graphic asks this every frame: the registry's list, no casts.
    const World& world = go.world();
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        bool stop = false;
        world.ForEachComponentOn<CanvasGroup>(t->gameObject(), [&](const CanvasGroup* g) {
            if (!g->enabled()) return true;
            visit(*g);
            stop = stop || g->ignoreParentGroups_;
            return true;
        });
        if (stop) break;
    }
}

bool CanvasGroup::Kept::Holds(const GameObject& go) const {
    // Switches do not count: only the groups' enabled flags and settings are read.
    if (go_ != &go || activity_ != StructureChanges::count()) return false;
    if (overflow_) return groups_ == changes_;
    // While the structure count stays no group went, so the pointers still hold.
    for (int i = 0; i < chainLength_; ++i)
        if (chain_[i]->stamp_ != stamps_[i]) return false;
    return true;
}

CanvasGroup::Combined CanvasGroup::Kept::Resolve(const GameObject& go) {
    if (Holds(go)) return value_;
    Combined out;
    chainLength_ = 0;
    overflow_ = false;
    ForEachCounting(go, [&](const CanvasGroup& g) {
        g.AddTo(out);
        if (chainLength_ == kChain) {
            overflow_ = true;
            return;
        }
        chain_[chainLength_] = &g;
        stamps_[chainLength_++] = g.stamp_;
    });
    value_ = out;
    go_ = &go;
    activity_ = StructureChanges::count();
    groups_ = changes_;
    return value_;
}

CanvasGroup::Combined CanvasGroup::Resolve(const GameObject& go) {
    Combined out;
    ForEachCounting(go, [&](const CanvasGroup& g) { g.AddTo(out); });
    return out;
}

}  // namespace engine
