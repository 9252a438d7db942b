#pragma once
// Hit sparks, the explosion and the shredder motion of one vehicle. Effects come by key
// ("Explosion", "Spark", "CarHitParticle0" to "CarHitParticle3") from the scene's particle
// pool, or from the source a test sets; without either, or with the car particle switch
// off, no effect shows.
#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/particle_system.h"
#include "engine/transform.h"
#include "engine/tween.h"

// Hands out a pooled effect for a key (forced spawn), or null when the pool has none;
// set, it stands in for the scene's pool.
using LevelEffectSource = std::function<engine::ParticleSystem*(const std::string& key)>;

class LevelCarEffectController {
public:
    static void SetEffectSource(LevelEffectSource source);
    // The pooled effect for a key, or null (no pool, or the pool lacks the key).
    static engine::ParticleSystem* GetEffect(const std::string& key);
    // Hit effect index of a damage percentage: 0 below 33, 1 below 66, 2 below 99, else 3.
    static int HitEffectIndex(float damagePercent);

    // Reads the remote car particle switch.
    void Init();
    // val: the damage percentage; 100 or more explodes the vehicle (once until a reset).
    void OnHitEffect(float val, engine::Transform& vehicle);
    // Drives the vehicle into the shredder; onFinish runs as it lands at the bottom.
    void OnShredderEffect(engine::Transform& vehicle, float duration, std::function<void()> onFinish);
    void OnReset();

    bool isExploded() const { return _isExploded; }
    bool particleEnabled() const { return _particleEnable; }
    engine::ParticleSystem* lastParticle() const { return _lastParticle.get(); }

private:
    void Explode(engine::Transform& vehicle);

    engine::TweenRef _sequence;
    engine::Ref<engine::ParticleSystem> _lastParticle;
    std::string _lastKey;
    bool _isExploded = false;
    bool _particleEnable = false;
    glm::vec3 _localRotate{90.f, 0.f, 0.f};
};
