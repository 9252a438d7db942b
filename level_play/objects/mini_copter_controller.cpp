/*
 * Flies a copter along a curve to a level object, blows the object up on arrival and then hides
 * the copter. FlyTo starts a tween that moves the copter and spins its prop; the tween's end
 * destroys the target. OnReset and OnDestroy kill the tween so that it doesn't outlive the attempt
 * or the copter.
 */
#include "level_play/objects/mini_copter_controller.h"

#include "engine/bezier.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "level_play/objects/level_object.h"

void MiniCopterController::SetProp(engine::Transform* prop) { m_prop = prop ? &prop->gameObject() : nullptr; }

void MiniCopterController::FlyTo(LevelObject* target) {
    _levelObject = target;
    if (!target) return;
    const glm::vec3 up(0.f, 1.f, 0.f);
    const glm::vec3 p0 = transform().position();
    const glm::vec3 t = target->transform().position();
    // The curve climbs first, then comes down slightly past the target. For a target 10 units
    // ahead at the same height, the points lie 0, 1, 7 and 10.5 units along and 0, 3, 2 and 0.5
    // units up.
    const glm::vec3 p1 = p0;
    const glm::vec3 p2 = p0 + up * 3.f + (t - p0) * 0.1f;
    const glm::vec3 p3 = p0 + up * 2.f + (t - p0) * 0.7f;
    const glm::vec3 p4 = p0 + up * 0.5f + (t - p0) * 1.05f;
    _tween.Kill();
    // The callbacks run on later frames, when the copter or its target may be gone, so they check
    // their references before use.
    engine::Ref<MiniCopterController> self = this;
    const float speed = m_propSpeed;
    auto& tween = engine::Tweens::Value(0.f, 1.f, FlightDuration(glm::distance(t, p0)), [self, p1, p2, p3, p4, speed](float v) {
        if (!self) return;
        self->transform().SetPosition(engine::BezierPoint(p1, p2, p3, p4, v));
        if (auto* prop = self->m_prop.get()) prop->transform().Rotate(glm::vec3(0.f, speed * engine::Time::deltaTime(), 0.f));
    });
    tween.SetEase(engine::Ease::InSine).SetTarget(&gameObject()).OnComplete([self] {
        if (!self) return;
        if (auto* object = self->_levelObject.get()) object->SetDestroyed(true, true);
        self->gameObject().SetActive(false);
    });
    _tween = tween;
}

void MiniCopterController::SetActive(bool active) { gameObject().SetActive(active); }

void MiniCopterController::OnReset() {
    // Returns the copter to its parent's origin, where the next flight starts.
    transform().SetLocalPosition(glm::vec3(0.f));
    _levelObject.reset();
    _tween.Kill();
    gameObject().SetActive(false);
}

void MiniCopterController::OnDestroy() { _tween.Kill(); }
