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

    // Resolve for one object, kept while nothing attached, active, enabled or parented
    // anywhere changed and no group it was drawn from changed a setting: buttons and
    // graphics ask it every frame, and a fade elsewhere leaves their answer standing.
    class Kept {
    public:
        Combined Resolve(const GameObject& go);

    private:
        bool Holds(const GameObject& go) const;

        static constexpr int kChain = 6;
        const GameObject* go_ = nullptr;
        uint64_t activity_ = 0;
        // The groups the answer was drawn from with their stamps; past kChain of them, the
        // count of every group's changes instead.
        const CanvasGroup* chain_[kChain] = {};
        uint64_t stamps_[kChain] = {};
        int chainLength_ = 0;
        bool overflow_ = false;
        uint64_t groups_ = 0;
        Combined value_;
    };

    // This group combined with the ones above it.
    float effectiveAlpha() const { return Resolve(gameObject()).alpha; }
    bool effectiveInteractable() const { return Resolve(gameObject()).interactable; }
    bool effectiveBlocksRaycasts() const { return Resolve(gameObject()).blocksRaycasts; }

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
    uint64_t stamp_ = 0;  // the count at this group's last change
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
