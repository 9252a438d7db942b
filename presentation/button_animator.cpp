/*
 * Turns pointer events into scale tweens: a press shrinks the button, a release overshoots and
 * settles at 1. One tween handle serves both, so each new motion first kills the one before it.
 */
#include "presentation/button_animator.h"

#include "engine/ui_button.h"

// The engine's eases have no flash curve; the quad ones are the closest in feel.
bool ButtonAnimator::Interactable() const {
    auto* button = GetComponent<engine::Button>();
    return button && button->IsInteractable();
}

void ButtonAnimator::OnPointerDown(engine::PointerEventData&) {
    if (!Interactable()) return;
    _active = true;
    _tween.Kill();
    _tween = engine::Tweens::Scale(transform(), DownScale, 0.2f).SetEase(engine::Ease::InQuad);
}

void ButtonAnimator::OnPointerUp(engine::PointerEventData&) {
    // A button disabled while held still springs back, since the press left _active set.
    if (!Interactable() && !_active) return;
    _tween.Kill();
    // The callback checks this reference before touching the component, which may be gone by then.
    engine::Ref<ButtonAnimator> self(this);
    auto& seq = engine::Tweens::Sequence();
    seq.Append(engine::Tweens::Scale(transform(), UpScale, 0.1f).SetEase(engine::Ease::OutQuad))
        .Append(engine::Tweens::Scale(transform(), 1.f, 0.1f).SetEase(engine::Ease::InQuad))
        .AppendCallback([self] {
            if (self) self->_active = false;
        });
    seq.SetTarget(&gameObject());
    _tween = seq;
}
