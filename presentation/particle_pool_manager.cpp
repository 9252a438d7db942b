/*
 * Entries are filled before Awake, which makes the warm-up copies; later requests look for an idle
 * copy and fall back to MakeCopy. Whether a copy is free is read from its particle system, with no
 * separate record of what has been handed out.
 */
#include "presentation/particle_pool_manager.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "foundation/remote_config_utility.h"

ParticleController* ParticleSerializable::GetEnableParticle() const {
    for (const auto& copy : _particleControllers)
        if (ParticleController* c = copy.get(); c && !c->IsPlaying()) return c;
    return nullptr;
}

ParticleController* ParticleSerializable::GetFirst() const {
    for (const auto& copy : _particleControllers)
        if (ParticleController* c = copy.get()) return c;
    return nullptr;
}

void ParticlePoolManager::Awake() {
    // A lane object's first effect asks for the pool by type: its list is built while the
    // scene loads, not in the frame of that hit.
    gameObject().world().FindFirstObjectOfType<ParticlePoolManager>();
    for (ParticleSerializable& entry : particleSerializables)
        for (int i = 0; i < entry.WarmUp; ++i)
            if (ParticleController* copy = MakeCopy(entry))
                if (auto* system = copy->GetParticleSystem()) system->Stop(true, true);
    IsExplosionAvaiable = RemoteConfigUtility::GetInstance().GetRemoteWithKey(RemoteKey::IS_EXPLOSION_ENABLED, true, true);
}

ParticleController* ParticlePoolManager::MakeCopy(ParticleSerializable& entry) {
    engine::GameObject* go = gameObject().world().Instantiate(entry.Template, &transform());
    ParticleController* copy = go ? go->GetComponent<ParticleController>() : nullptr;
    if (!copy) {
        engine::Log::Error("ParticlePoolManager: the template " + entry.Template + " has no ParticleController");
        // The instance is of no use without its controller, so it is destroyed rather than left
        // under the pool.
        if (go) gameObject().world().Destroy(go);
        return nullptr;
    }
    copy->Key = entry.Key;
    entry.Add(copy);
    return copy;
}

// The pointer leads into the vector, so adding entries to particleSerializables can invalidate it.
ParticleSerializable* ParticlePoolManager::GetSerializable(const std::string& key) {
    for (ParticleSerializable& entry : particleSerializables)
        if (entry.Key == key) return &entry;
    return nullptr;
}

ParticleController* ParticlePoolManager::GetParticle(const std::string& key, bool forceSpawn) {
    ParticleSerializable* entry = GetSerializable(key);
    if (!entry) return nullptr;
    // The copy is not marked as taken: until the caller plays it, another request for the same key
    // returns the same one. With two copies both playing, a forced request makes a third.
    if (ParticleController* free = entry->GetEnableParticle()) return free;
    return forceSpawn ? MakeCopy(*entry) : entry->GetFirst();
}
