#pragma once
// Fades, locks or lets taps through a whole UI subtree at once. Groups combine with the
// groups above them: alphas multiply, interactable and blocksRaycasts must hold in every
// group, up to and including the first one that ignores its parent groups. A group whose
// component is turned off has no effect.
#include <cstdint>

#include "engine/component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    // Clamped to 0..1.
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { Change(interactable_, on); }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { Change(blocksRaycasts_, on); }
    // At once: shown is opaque and takes taps and raycasts; hidden is clear and lets them through.
    void SetShown(bool shown) {
        SetAlpha(shown ? 1.f : 0.f);
        SetInteractable(shown);
        SetBlocksRaycasts(shown);
    }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { Change(ignoreParentGroups_, on); }

    // What the groups on an object and above it add up to.
    struct Combined {
        float alpha = 1.f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Combined Resolve(const GameObject& go);
    // Counts every change of any group's settings: with Object::activityChangeCount(), an
    // answer drawn from the groups holds while both stay.
    static uint64_t changeCount() { return changes_; }

    // Resolve for one object, kept while no group it was drawn from changed a setting or
    // its enabled flag and the object's chain of parents (up to where the groups stop) is
    // the one it was drawn along: buttons and graphics ask it every frame, and neither a
    // fade elsewhere nor objects built, moved or dropped elsewhere knock it down.
    class Kept {
    public:
        Combined Resolve(const GameObject& go);

    private:
        // Nothing attached, enabled, parented or dropped anywhere since: only the settings.
        bool HoldsAsIs(const GameObject& go) const;
        // Something was: the groups met are checked one by one, and the parents too unless the
        // object's pose stamp stayed (a re-parenting anywhere above moves it).
        bool HoldsAfterChanges(const GameObject& go);
        void Walk(const GameObject& go);

        static constexpr uint64_t kNoPose = ~uint64_t(0);

        static constexpr int kChain = 6;
        static constexpr int kDepth = 12;
        // What every ask reads first, side by side.
        const GameObject* go_ = nullptr;
        uint64_t activity_ = 0;
        uint64_t populationSeen_ = 0;
        uint64_t groups_ = 0;
        // The object's pose stamp when its parents were last found to be the ones walked;
        // taken only then, so a walk reads no pose.
        uint64_t pose_ = kNoPose;
        Combined value_;
        uint8_t chainLength_ = 0;
        uint8_t depth_ = 0;
        uint8_t enabledMask_ = 0;  // bit i: chain_[i] was enabled
        bool overflow_ = false;
        bool reachedRoot_ = false;  // the walk ended past the topmost parent, not at a stop
        bool deep_ = false;         // more than kDepth levels: not checked one by one
        // Every group met on the walk, counting or switched off, with its stamp; past kChain
        // of them, the count of every group's changes instead.
        struct Met {
            const CanvasGroup* group;
            uint64_t stamp;
        };
        Met chain_[kChain] = {};
        // The transforms walked, the object's own first; compared, never read.
        const Transform* levels_[kDepth] = {};
    };

    // This group combined with the ones above it.
    float effectiveAlpha() const { return Resolve(gameObject()).alpha; }
    bool effectiveInteractable() const { return Resolve(gameObject()).interactable; }
    bool effectiveBlocksRaycasts() const { return Resolve(gameObject()).blocksRaycasts; }

    CanvasGroup() : stamp_(++changes_) { ++population_; }
    ~CanvasGroup() override { ++population_; }

private:
    template <class V> void Change(V& field, V value) {
        if (field == value) return;
        field = value;
        stamp_ = ++changes_;
    }
    void AddTo(Combined& out) const {
        out.alpha *= alpha_;
        out.interactable = out.interactable && interactable_;
        out.blocksRaycasts = out.blocksRaycasts && blocksRaycasts_;
    }
    // Calls visit(group) for each enabled group that counts for go, nearest first.
    template <class F> static void ForEachCounting(const GameObject& go, F&& visit);

    inline static uint64_t changes_ = 0;
    // Counts groups made and gone: while it stays, a group pointer met before still holds.
    inline static uint64_t population_ = 0;
    // The count at this group's last change; a new group starts with a count of its own,
    // so one made where a gone one stood never passes for it.
    uint64_t stamp_ = 0;
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
