/*
 * Flies one rocket and destroys what its trigger touches on the way. SetParts and SetFlight supply
 * the parts and the path, Fire starts the tween, and OnTriggerEnter handles each contact while the
 * _fired flag is set. OnReset undoes a flight and must run before Fire can work again.
 */
#include "level_play/objects/firework_controller.h"

#include <algorithm>

#include "engine/animator.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "foundation/game_constants.h"
#include "level_play/objects/level_object.h"

void FireworkController::Awake() {
    _fireworkPowerMultiplier = GameConstants::GetFireworkPowerMultiplier();
    // SetFlight may already have recorded the rest position, and that one is kept.
    if (!_restKnown) {
        _restLocalPosition = transform().localPosition();
        _restKnown = true;
    }
}

void FireworkController::SetParts(engine::Collider* trigger, engine::Animator* animator, engine::GameObject* trail) {
    m_collider = trigger;
    m_animator = animator;
    m_particleObject = trail;
}

void FireworkController::SetFlight(const glm::vec3& worldOffset, float seconds) {
    _flight = worldOffset;
    _flightSeconds = seconds;
    _restLocalPosition = transform().localPosition();
    _restKnown = true;
}

void FireworkController::OnReset() {
    // The tween is killed before the position is restored; left running, it would move the rocket
    // away again and hide it at the end.
    _flightTween.Kill();
    _fired = false;
    if (auto* c = m_collider.get()) c->SetEnabled(false);
    if (auto* a = m_animator.get()) a->SetBool(FIRE_HASH, false);
    _hitObjects.fill({});
    _arrayIndex = 0;
    transform().SetLocalPosition(_restLocalPosition);
    gameObject().SetActive(true);
}

void FireworkController::Fire() {
    if (_fired) return;
    _fired = true;
    gameObject().SetActive(true);
    if (auto* c = m_collider.get()) c->SetEnabled(true);
    if (auto* a = m_animator.get()) a->SetBool(FIRE_HASH, true);
    // The callback holds a Ref and tests it, so it does nothing if the rocket is gone by then.
    engine::Ref<engine::GameObject> self(&gameObject());
    // The target is fixed here from the current world position, so the rocket has to be at its
    // rest place when fired.
    _flightTween = engine::TweenRef(engine::Tweens::Move(transform(), transform().position() + _flight, _flightSeconds)
                                        .SetEase(engine::Ease::InQuad)
                                        .OnComplete([self] {
                                            // Past the end of its path the rocket is gone.
                                            if (auto* go = self.get()) go->SetActive(false);
                                        }));
}

void FireworkController::SetParticleActive(bool active) {
    if (auto* trail = m_particleObject.get()) trail->SetActive(active);
}

bool FireworkController::AddArray(engine::Collider* collider) {
    for (const auto& held : _hitObjects)
        if (held.get() == collider) return false;
    _hitObjects[static_cast<size_t>(_arrayIndex)] = collider;
    // The index runs 0, 1, 2, 3, 3: a fifth collider overwrites the fourth, which could then be
    // hit again.
    _arrayIndex = std::min(_arrayIndex + 1, HitSlots - 1);
    return true;
}

void FireworkController::OnTriggerEnter(engine::Collider& other) {
    // A collider is stored before its LevelObject is looked up, so one without a LevelObject uses
    // a slot too.
    if (!_fired || !AddArray(&other)) return;
    LevelObject* object = other.gameObject().GetComponent<LevelObject>();
    if (!object) return;
    engine::Ref<LevelObject> hold(object);
    object->DecreasePower(
        LevelObject::PowerAmount(static_cast<double>(object->GetObjectPower()) * _fireworkPowerMultiplier),
        LevelObject::AnimationType::Shake);
    // The Ref is tested again because the power change may already have removed the object.
    // Destruction does not depend on the power left.
    if (hold) hold->SetDestroyed(true, true);
}
