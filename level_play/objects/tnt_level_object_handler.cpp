/*
 * Sets off one blast when the owning object's power reaches zero and passes the damage on to the
 * level objects around it. OnPowerZero hides the model, makes the effect, then strikes each object
 * found in the buffer with the multiplier read in Initialize. The _isExploded flag makes further
 * calls return early until OnReset clears it, removes the effect and shows the model again.
 */
#include "level_play/objects/tnt_level_object_handler.h"

#include <cmath>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/world.h"
#include "foundation/game_constants.h"
#include "level_play/objects/level_object.h"
#include "level_play/objects/level_object_templates.h"

void TntLevelObjectHandler::Initialize(LevelObject& levelObject) {
    LevelObjectHandlerBase::Initialize(levelObject);
    _tntPowerMultiplier = GameConstants::GetTNTPowerMultiplier();
}

void TntLevelObjectHandler::OnPowerZero() {
    LevelObject* self = _levelObject.get();
    if (!self || _isExploded) return;
    // Set before any neighbour is hit, so a blast that reaches back here ends at the guard above.
    _isExploded = true;
    if (auto* model = m_tntObject.get()) model->SetActive(false);
    if (!m_particlePrefab.empty()) {
        if (auto* old = _particle.get()) old->world().Destroy(old);
        _particle = self->gameObject().world().Instantiate(m_particlePrefab, &self->transform());
    }

    _objectList.fill(nullptr);
    const int found = engine::Physics::OverlapSphereNonAlloc(self->transform().position(), Radius, _objectList.data(),
                                                             BufferSize, VehicleLayerMask());
    // Compared with a tolerance: 0.9995 still counts as 1.
    const bool destroys = std::fabs(_tntPowerMultiplier - 1.f) < 0.001f;
    for (int i = 0; i < found; ++i) {
        engine::Collider* collider = _objectList[static_cast<size_t>(i)];
        LevelObject* other = collider ? collider->gameObject().GetComponent<LevelObject>() : nullptr;
        // Replacements stand in their vehicle's place and take its hits already.
        if (!other || other == self || other->IsObjectClone()) continue;
        engine::Ref<LevelObject> hold(other);
        // With power 200 and multiplier 0.5 the loss asked for is 100.
        other->DecreasePower(LevelObject::PowerAmount(static_cast<double>(other->GetObjectPower()) * _tntPowerMultiplier),
                             LevelObject::AnimationType::Shake);
        // The hit may have removed the object, so the reference is tested again.
        if (destroys && hold) hold->SetDestroyed(true, false);
    }
}

void TntLevelObjectHandler::OnReset() {
    _isExploded = false;
    if (auto* model = m_tntObject.get()) model->SetActive(true);
    _objectList.fill(nullptr);
    if (auto* particle = _particle.get()) particle->world().Destroy(particle);
    _particle.reset();
}
