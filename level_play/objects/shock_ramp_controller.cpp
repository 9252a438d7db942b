/*
 * Slides the ramp with a tween and acts on the level objects its trigger meets. The move tween
 * doubles as the firing state: contacts count only while it is active. Throws are kept in _throws
 * so that a reset or the ramp's destruction can stop them halfway.
 */
#include "level_play/objects/shock_ramp_controller.h"

#include <cmath>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "level_play/objects/level_object.h"

void ShockRampController::SetTrigger(engine::Collider* trigger) {
    _trigger = trigger;
    // Brings a newly wired collider in line with the slide at once, so one set at rest starts
    // switched off.
    SetTriggerOn(_moveTween.IsActive());
}

void ShockRampController::SetOwner(LevelObject* owner) { _owner = owner; }

void ShockRampController::Awake() { _startTransform = transform().localPosition(); }

void ShockRampController::SetTriggerOn(bool on) {
    if (auto* trigger = _trigger.get()) trigger->SetEnabled(on);
}

void ShockRampController::Fire() {
    _moveTween.Kill();
    SetTriggerOn(true);
    // The end is a world position taken from where the ramp stands now, while the start is kept in
    // local space for the reset.
    const glm::vec3 end = transform().position() + transform().forward() * Distance;
    engine::Ref<ShockRampController> self(this);
    _moveTween = engine::Tweens::Move(transform(), end, Duration)
                     .SetEase(engine::Ease::Linear)
                     .SetTarget(&gameObject())
                     .OnComplete([self] {
                         if (self) self->SetTriggerOn(false);
                     });
}

void ShockRampController::OnTriggerEnter(engine::Collider& other) {
    if (!_moveTween.IsActive()) return;
    auto* object = other.gameObject().GetComponentInParent<LevelObject>();
    if (!object || object == _owner.get()) return;
    Hit(*object);
}

void ShockRampController::Hit(LevelObject& object) {
    const float power = object.GetObjectPower();
    // Takes the whole units of the power, 50 of 50.7. A negative float has no defined conversion
    // to an unsigned type, so zero and below pass 0.
    object.DecreasePower(power > 0.f ? static_cast<uint64_t>(std::trunc(power)) : 0, LevelObject::AnimationType::Jump);
    object.SetDestroyed(true, false);
    if (!object.IsPullable() && object.GetObjectType() != ObjectType::PuzzleWall) return;
    // Measured from the ramp, not from the object: a ramp 10 units along its axis throws to 25.
    const glm::vec3 ahead = transform().position() + transform().forward() * ThrowDistance;
    _throws.emplace_back(engine::Tweens::Jump(object.transform(), ahead, ThrowHeight, 1, ThrowDuration)
                             .SetTarget(&object.gameObject()));
}

void ShockRampController::ResetObject() {
    // The slide must stop before the position is restored, or it would carry the ramp off its
    // start again.
    _moveTween.Kill();
    for (auto& tween : _throws) tween.Kill();
    _throws.clear();
    SetTriggerOn(false);
    transform().SetLocalPosition(_startTransform);
}

void ShockRampController::OnDestroy() {
    _moveTween.Kill();
    for (auto& tween : _throws) tween.Kill();
}
