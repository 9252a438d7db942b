/*
 * Turns nearby vehicles gold once when the bomb's power runs out. OnPowerZero searches around the
 * bomb, filters what it finds and hides the model; OnPullStart then hides the whole object.
 * OnReset shows both again and clears the flag that blocks a second explosion.
 */
#include "level_play/objects/golden_bomb_level_object_handler.h"

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/physics.h"
#include "level_play/objects/basic_level_object_handler.h"
#include "level_play/objects/level_object.h"

void GoldenBombLevelObjectHandler::SetParts(engine::GameObject* model, std::shared_ptr<engine::Material> gold,
                                            engine::ParticleSystem* effect) {
    m_gameObject = model;
    m_goldMaterial = std::move(gold);
    m_particle = effect;
}

void GoldenBombLevelObjectHandler::OnPowerZero() {
    LevelObject* self = _levelObject.get();
    if (!self || _isExploded) return;
    _isExploded = true;
    _colliders.fill(nullptr);
    // The 10 places count every collider found, including those the filters below drop, such as
    // the bomb's own. Only the first found entries are read.
    const int found = engine::Physics::OverlapSphereNonAlloc(self->transform().position(), Radius, _colliders.data(),
                                                             BufferSize, engine::Physics::kAllLayers);
    for (int i = 0; i < found; ++i) {
        engine::Collider* collider = _colliders[static_cast<size_t>(i)];
        LevelObject* other = collider ? collider->gameObject().GetComponent<LevelObject>() : nullptr;
        if (!other || other == self || other->GetObjectPower() <= 0.f || other->IsObjectClone()) continue;
        // Gold applies only to objects whose handler is a BasicLevelObjectHandler; other kinds
        // give null and are passed over.
        auto* vehicle = dynamic_cast<BasicLevelObjectHandler*>(other->GetUtility());
        if (!vehicle) continue;
        vehicle->SetGold(m_goldMaterial);
        if (auto* effect = m_particle.get()) effect->Play(true);
    }
    if (auto* model = m_gameObject.get()) model->SetActive(false);
}

void GoldenBombLevelObjectHandler::OnPullStart() {
    if (auto* object = _levelObject.get()) object->gameObject().SetActive(false);
}

void GoldenBombLevelObjectHandler::OnReset() {
    // The buffer holds raw pointers, so none are kept from the previous attempt.
    _colliders.fill(nullptr);
    _isExploded = false;
    if (auto* model = m_gameObject.get()) model->SetActive(true);
    if (auto* object = _levelObject.get()) object->gameObject().SetActive(true);
}
