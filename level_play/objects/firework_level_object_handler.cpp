/*
 * Drives a group of rockets through the life of one firework. Reaching zero power fires them,
 * while initialising, being pulled and being reset each bring them back to rest. Rockets are held
 * as Refs and tested before each use, so one that has been destroyed is skipped.
 */
#include "level_play/objects/firework_level_object_handler.h"

#include "engine/collider.h"
#include "engine/game_object.h"
#include "foundation/remote_config_utility.h"
#include "level_play/objects/firework_controller.h"
#include "level_play/objects/level_object.h"

void FireworkLevelObjectHandler::SetRockets(const std::vector<FireworkController*>& rockets) {
    m_fireworkControllerList.clear();
    for (auto* r : rockets) m_fireworkControllerList.emplace_back(r);
}

void FireworkLevelObjectHandler::ResetRockets() {
    for (auto& r : m_fireworkControllerList)
        if (auto* rocket = r.get()) rocket->OnReset();
}

void FireworkLevelObjectHandler::Initialize(LevelObject& levelObject) {
    LevelObjectHandlerBase::Initialize(levelObject);
    ResetRockets();
    // The setting is read once per Initialize, so a later change does not reach trails already
    // set.
    const bool trails = RemoteConfigUtility::GetInstance().GetBool(RemoteKey::ROCKET_PARTICLE_ENABLE);
    for (auto& r : m_fireworkControllerList)
        if (auto* rocket = r.get()) rocket->SetParticleActive(trails);
}

void FireworkLevelObjectHandler::OnPowerZero() {
    if (auto* c = m_collider.get()) c->SetEnabled(false);
    // Fire ignores a rocket already in flight, so a repeated call restarts nothing.
    for (auto& r : m_fireworkControllerList)
        if (auto* rocket = r.get()) rocket->Fire();
}

void FireworkLevelObjectHandler::OnPullStart() {
    if (auto* object = _levelObject.get()) object->gameObject().SetActive(false);
    ResetRockets();
}

void FireworkLevelObjectHandler::OnReset() {
    // In both modes: a firework that was never pulled keeps its rockets out on their paths,
    // triggers on, and they would hit the retried lane's objects as these move back.
    ResetRockets();
    // Undoes the hiding done in OnPullStart; the next line undoes the collider switch-off from
    // OnPowerZero.
    if (auto* object = _levelObject.get()) object->gameObject().SetActive(true);
    if (auto* c = m_collider.get()) c->SetEnabled(true);
}
