#pragma once
// Ready-made copies of every particle effect under a string key, so hits, explosions,
// sparks and spawns never build effects during play. A copy is free again once its effect
// has stopped; when every copy of a key plays, a forced request adds one more. The pool
// only grows; copies live under the pool object for the whole scene.
//
//   if (auto* fx = ParticlePoolManager::Instance()->GetParticle("Spark", true)) {
//       fx->transform().SetPosition(at);
//       fx->Play();
//   }
#include <string>
#include <vector>

#include "engine/object.h"
#include "foundation/scene_singleton.h"
#include "presentation/particle_controller.h"

// One key's entry: the effect template (an engine template whose root has a
// ParticleController), the copies made when the pool wakes, and every copy so far.
struct ParticleSerializable {
    std::string Template;
    std::string Key;
    int WarmUp = 1;

    void Add(ParticleController* copy) { _particleControllers.emplace_back(copy); }
    // The first copy whose effect is not playing, or null.
    ParticleController* GetEnableParticle() const;
    ParticleController* GetFirst() const;
    int Count() const { return static_cast<int>(_particleControllers.size()); }

private:
    std::vector<engine::Ref<ParticleController>> _particleControllers;
};

class ParticlePoolManager : public SceneSingleton<ParticlePoolManager> {
public:
    // Scene set-up, before the pool wakes; searched in order, so the first entry of a key wins.
    std::vector<ParticleSerializable> particleSerializables;
    // Level objects play "Explosion" for a blown object only when this is on.
    bool IsExplosionAvaiable = true;

    // A free copy of the key's effect; with every copy busy, a new one when forceSpawn,
    // else the first copy. Null for a key without an entry, or an entry without copies.
    ParticleController* GetParticle(const std::string& key, bool forceSpawn);
    ParticleSerializable* GetSerializable(const std::string& key);

protected:
    void Awake() override;

private:
    ParticleController* MakeCopy(ParticleSerializable& entry);
};
