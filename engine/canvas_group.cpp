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

bool CanvasGroup::Kept::HoldsAsIs(const GameObject& go) const {
    // Switches do not count: only the groups' enabled flags and settings are read.
    if (go_ != &go || activity_ != StructureChanges::count()) return false;
    if (overflow_) return groups_ == changes_;
    // While the structure count stays no group went, so the pointers still hold.
    for (int i = 0; i < chainLength_; ++i)
        if (chain_[i].group->stamp_ != chain_[i].stamp) return false;
    return true;
}

bool CanvasGroup::Kept::HoldsAfterChanges(const GameObject& go) {
    // No group made or gone: the ones met before are all still there, on the same objects,
    // and no other joined any object.
    if (go_ != &go || overflow_ || populationSeen_ != CanvasGroup::population_) return false;
    // The pose stamp moves with every re-parenting above, to the root: while it stays, the
    // parents are the ones walked, however deep. Else the live chain's parents are read.
    const uint64_t pose = go.transform().PoseStamp();
    if (pose != pose_) {
        if (deep_) return false;
        const Transform* t = &go.transform();
        for (int i = 0; i < depth_; ++i, t = t->parent())
            if (t != levels_[i]) return false;
        if (reachedRoot_ && t) return false;
    }
    bool restamped = false;
    for (int i = 0; i < chainLength_; ++i) {
        const CanvasGroup& g = *chain_[i].group;
        // One being destroyed leaves the registry before it goes: walk again from then on.
        if (g.IsDestroyingHere() || g.enabled() != bool(enabledMask_ >> i & 1)) return false;
        restamped = restamped || g.stamp_ != chain_[i].stamp;
    }
    pose_ = pose;
    if (!restamped) return true;
    // Only settings changed (a fade): a walk that went to the root met every group there is,
    // so they are combined again in its order, unless one now stops the walk short.
    if (!reachedRoot_) return false;
    Combined out;
    for (int i = 0; i < chainLength_; ++i) {
        Met& met = chain_[i];
        met.stamp = met.group->stamp_;
        if (!met.group->enabled()) continue;
        if (met.group->ignoreParentGroups_) return false;
        met.group->AddTo(out);
    }
    value_ = out;
    return true;
}

[[gnu::noinline]] void CanvasGroup::Kept::Walk(const GameObject& go) {
    Combined out;
    chainLength_ = depth_ = enabledMask_ = 0;
    overflow_ = deep_ = false;
    reachedRoot_ = true;
    pose_ = kNoPose;
    populationSeen_ = CanvasGroup::population_;
    const World& world = go.world();
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        if (depth_ < kDepth) levels_[depth_++] = t;
        else deep_ = true;
        bool stop = false;
        world.ForEachComponentOn<CanvasGroup>(t->gameObject(), [&](const CanvasGroup* g) {
            if (chainLength_ < kChain) {
                chain_[chainLength_] = {g, g->stamp_};
                enabledMask_ = uint8_t(enabledMask_ | unsigned(g->enabled()) << chainLength_++);
            } else {
                overflow_ = true;
            }
            if (!g->enabled()) return true;
            g->AddTo(out);
            stop = stop || g->ignoreParentGroups_;
            return true;
        });
        if (stop) {
            reachedRoot_ = false;
            break;
        }
    }
    value_ = out;
    // Past the depth checked one by one, only the stamp can vouch for the parents.
    if (deep_) pose_ = go.transform().PoseStamp();
    go_ = &go;
    activity_ = StructureChanges::count();
    groups_ = changes_;
}

// Asked by every button and graphic every frame: the checks are written out in place, the walk
// is not.
[[gnu::flatten]] CanvasGroup::Combined CanvasGroup::Kept::Resolve(const GameObject& go) {
    if (HoldsAsIs(go)) return value_;
    // With the structure as it was, only settings changed: the same check combines them again.
    if ((activity_ != StructureChanges::count() || go_ == &go) && HoldsAfterChanges(go)) {
        activity_ = StructureChanges::count();
        groups_ = changes_;
        return value_;
    }
    Walk(go);
    return value_;
}

CanvasGroup::Combined CanvasGroup::Resolve(const GameObject& go) {
    Combined out;
    ForEachCounting(go, [&](const CanvasGroup& g) { g.AddTo(out); });
    return out;
}

}  // namespace engine
