/*
 * Runs a bomb in stages: OnPowerZero hides the model, plays the effect and records the level
 * objects in range, ReplaceVehicles swaps the ranked vehicles among them one StepDelay later, and
 * one more StepDelay later each gets its punch. The delayed calls are kept in _calls so that
 * OnReset and OnDestroy can kill the stages still waiting. OnReset also makes the bomb ready to go
 * off again.
 */
#include "level_play/objects/vehicle_bomb_level_object_handler.h"

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "level_play/level_manager.h"
#include "level_play/objects/level_object.h"
#include "level_play/objects/level_object_templates.h"
#include "level_play/objects/vehicle_ranking.h"

void VehicleBombLevelObjectHandler::SetParts(engine::GameObject* bombModel, engine::ParticleSystem* effect) {
    m_bombPrefab = bombModel;
    m_particle = effect;
}

void VehicleBombLevelObjectHandler::OnPowerZero() {
    LevelObject* self = _levelObject.get();
    if (!self || _isExploded) return;
    _isExploded = true;
    if (auto* model = m_bombPrefab.get()) model->SetActive(false);
    if (auto* effect = m_particle.get()) effect->Play(true);
    const glm::vec3 at = self->transform().position();
    // Held as references, not pointers, because an object may be gone by the time the delayed call
    // runs.
    std::vector<engine::Ref<LevelObject>> found;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(at, Radius, VehicleLayerMask()))
        if (auto* object = collider->gameObject().GetComponent<LevelObject>()) found.emplace_back(object);
    engine::Ref<LevelObject> owner(self);
    _calls.push_back(engine::TweenRef(engine::Tweens::DelayedCall(StepDelay, [this, owner, found, at] {
                                          // The call uses this, so it goes ahead only while the
                                          // level object that owns the handler still exists.
                                          if (owner) ReplaceVehicles(found, at);
                                      }).SetUpdate(true)));
}

void VehicleBombLevelObjectHandler::ReplaceVehicles(std::vector<engine::Ref<LevelObject>> found, glm::vec3 bombPosition) {
    LevelObject* self = _levelObject.get();
    for (auto& ref : found) {
        LevelObject* vehicle = ref.get();
        // Skips the bomb itself, kinds outside the ranking, vehicles with no power left and
        // replacements.
        if (!vehicle || vehicle == self || !vehicle_ranking::RankOf(vehicle->GetObjectType()) ||
            vehicle->GetObjectPower() <= 0.f || vehicle->IsObjectClone())
            continue;
        if (auto next = vehicle_ranking::BombResult(vehicle->GetObjectType(), m_isDowngradeBomb)) Replace(*vehicle, *next);
        const glm::vec3 away = vehicle->transform().position() - bombPosition;
        const float distance = glm::length(away);
        // A vehicle right on the bomb has no direction; the zero vector avoids dividing by zero.
        // One 3 units away along x gives (1, 0, 0) and is punched by -0.5 on x.
        const glm::vec3 direction = distance > 0.00001f ? away / distance : glm::vec3(0.f);
        _calls.push_back(engine::TweenRef(engine::Tweens::DelayedCall(StepDelay, [ref, direction] {
                                              if (LevelObject* v = ref.get())
                                                  engine::Tweens::PunchPosition(v->transform(), -0.5f * direction, 0.3f, 15, 0.2f);
                                          }).SetUpdate(true)));
    }
}

void VehicleBombLevelObjectHandler::Replace(LevelObject& vehicle, ObjectType type) {
    auto* levels = LevelManager::Instance();
    // With no LevelManager the kind's own name serves as the template name.
    const std::string templateName = levels ? levels->GetLevelObjectPrefab(type) : ObjectTypeName(type);
    engine::GameObject* made = vehicle.gameObject().world().Instantiate(templateName, &vehicle.transform());
    LevelObject* replacement = made ? made->GetComponent<LevelObject>() : nullptr;
    if (!replacement) {
        // A template without a LevelObject is removed again and the vehicle stays as it was.
        if (made) made->world().Destroy(made);
        return;
    }
    vehicle.ReplaceWith(replacement);
    // Not taken (no power row for the kind): it would stay hidden under the vehicle for good.
    if (vehicle.GetCloneObject() != replacement) made->world().Destroy(made);
}

void VehicleBombLevelObjectHandler::OnReset() {
    for (auto& call : _calls) call.Kill();
    _calls.clear();
    _isExploded = false;
    if (auto* model = m_bombPrefab.get()) model->SetActive(true);
}

void VehicleBombLevelObjectHandler::OnDestroy() {
    for (auto& call : _calls) call.Kill();
    _calls.clear();
}
