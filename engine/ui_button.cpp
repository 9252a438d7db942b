#include "engine/ui_button.h"

#include "engine/canvas_group.h"
#include "engine/ui_graphic.h"
#include "engine/component_lookup.h"
#include "engine/structure_changes.h"

namespace engine {

void Button::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    if (!on) pressedBy_ = releasedBy_ = -1;
    ApplyTint();
}

bool Button::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && groups_.Resolve(gameObject()).interactable;
}

void Button::SetTransition(const Transition& t) {
    transition_ = t;
    ApplyTint();
}

Graphic* Button::targetGraphic() const {
    if (Graphic* g = target_.get()) return g;
    // Asked every frame.
    return FirstComponentOn<Graphic>(gameObject());
}

void Button::SetTargetGraphic(Graphic* g) {
    if (Graphic* old = targetGraphic(); old && old != g) old->SetTint(glm::vec4(1.f));
    target_ = g;
    ApplyTint();
}

glm::vec4 Button::currentColor() const {
    if (!IsInteractable()) return transition_.disabled;
    return isPressed() ? transition_.pressed : transition_.normal;
}

[[gnu::noinline]] void Button::ApplyTint() {
    tinted_ = {};
    Graphic* g = targetGraphic();
    if (!g) return;
    const glm::vec4 tint = currentColor();
    g->SetTint(tint);
    tinted_ = {g,
               StructureChanges::count(),
               Graphic::tintChangeCount(),
               CanvasGroup::changeCount(),
               Graphic::populationCount(),
               tint,
               groups_.Resolve(gameObject()).interactable};
}

bool Button::TintHolds() {
    // Switches do not count: becoming active and enabled applies the tint in OnEnable, and
    // LateUpdate runs only then.
    if (!tinted_.graphic) return false;
    const uint64_t activity = StructureChanges::count(), tints = Graphic::tintChangeCount(),
                   groups = CanvasGroup::changeCount();
    if (tinted_.activity == activity && tinted_.tints == tints && tinted_.groups == groups) return true;
    // Something was attached, parented or dropped somewhere. With no graphic made or gone,
    // the one tinted is alive and, unless on its way out, still the target (a target set
    // applies the tint); else it is found again before it is read. The groups are asked
    // through the kept answer, which follows their changes and the parents.
    bool readTint = tinted_.tints != tints;
    if (tinted_.activity != activity) {
        const bool stands = tinted_.graphics == Graphic::populationCount() && !tinted_.graphic->IsDestroyingHere();
        if (!stands && targetGraphic() != tinted_.graphic) return false;
        // One found again may be a new graphic where the tinted one stood.
        readTint = readTint || !stands;
        tinted_.graphics = Graphic::populationCount();
    }
    // With no tint changed anywhere the graphic's is the one applied, and with neither the
    // structure nor a group changed the groups' answer is the one kept.
    if (readTint && tinted_.graphic->tint() != tinted_.tint) return false;
    if ((tinted_.activity != activity || tinted_.groups != groups) &&
        groups_.Resolve(gameObject()).interactable != tinted_.groupsInteractable)
        return false;
    tinted_.activity = activity;
    tinted_.tints = tints;
    tinted_.groups = groups;
    return true;
}

void Button::OnPointerDown(PointerEventData& data) {
    if (!IsInteractable() || isPressed()) return;
    pressedBy_ = data.pointerId;
    releasedBy_ = -1;
    ApplyTint();
    onPointerDown.Invoke();
}

void Button::OnPointerUp(PointerEventData& data) {
    if (pressedBy_ != data.pointerId) return;
    pressedBy_ = -1;
    releasedBy_ = data.pointerId;
    ApplyTint();
    onPointerUp.Invoke();
}

void Button::OnPointerClick(PointerEventData& data) {
    if (releasedBy_ != data.pointerId) return;
    releasedBy_ = -1;
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnEnable() { ApplyTint(); }

void Button::OnDisable() {
    pressedBy_ = releasedBy_ = -1;
    // A switched-off button leaves its graphic untinted.
    if (Graphic* g = targetGraphic()) g->SetTint(glm::vec4(1.f));
}

// Every button asks this every frame: the check is written out in place.
[[gnu::flatten]] void Button::LateUpdate() {
    if (!TintHolds()) ApplyTint();
}

}  // namespace engine
