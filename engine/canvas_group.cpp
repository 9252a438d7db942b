#include "engine/canvas_group.h"

#include <algorithm>

#include "engine/game_object.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) { alpha_ = std::clamp(a, 0.f, 1.f); }

CanvasGroup::Combined CanvasGroup::Resolve(const GameObject& go) {
    Combined out;
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            out.alpha *= g->alpha_;
            out.interactable = out.interactable && g->interactable_;
            out.blocksRaycasts = out.blocksRaycasts && g->blocksRaycasts_;
            stop = stop || g->ignoreParentGroups_;
        }
        if (stop) break;
    }
    return out;
}

}  // namespace engine
