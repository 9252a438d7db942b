#include "engine/canvas_group.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/world.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) { Change(alpha_, std::clamp(a, 0.f, 1.f)); }

CanvasGroup::Combined CanvasGroup::Kept::Resolve(const GameObject& go) {
    const uint64_t activity = Object::activityChangeCount();
    if (go_ != &go || activity_ != activity || groups_ != changes_) {
        value_ = CanvasGroup::Resolve(go);
        go_ = &go;
        activity_ = activity;
        groups_ = changes_;
    }
    return value_;
}

CanvasGroup::Combined CanvasGroup::Resolve(const GameObject& go) {
    Combined out;
    // Every button and graphic asks this every frame: the registry's list, no casts.
    const World& world = go.world();
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        bool stop = false;
        world.ForEachComponentOn<CanvasGroup>(t->gameObject(), [&](const CanvasGroup* g) {
            if (!g->enabled()) return true;
            out.alpha *= g->alpha_;
            out.interactable = out.interactable && g->interactable_;
            out.blocksRaycasts = out.blocksRaycasts && g->blocksRaycasts_;
            stop = stop || g->ignoreParentGroups_;
            return true;
        });
        if (stop) break;
    }
    return out;
}

}  // namespace engine
