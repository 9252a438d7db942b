#pragma once
// The acid barrel: it takes hitCount hits (each one dents it and counts as a shield hit, so
// a tip always spends a hit on it), then bursts and melts the objects on the vehicle layer
// around it: their power falls in hitDelay steps over duration seconds to (1 − damageRatio)
// of their start power, and with a full ratio they are destroyed at the end. A reset stops
// a melt that is still running.
#include <memory>
#include <string>
#include <vector>

#include "engine/json_record.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "level_play/objects/level_object_handler_base.h"

namespace engine {
class GameObject;
class Material;
class SkinnedMeshRenderer;
}  // namespace engine

// The barrel's tuning; also the JSON of remote ACID_CONFIG (keys are the field names).
struct AcidBarrelConfig {
    bool playExplosionParticle = false;
    float duration = 1.f;
    float radius = 3.f;
    float damageRatio = 1.f;
    float hitDelay = 0.2f;
    int hitCount = 3;

    // Outside numbers held where the melt can use them: a step of at least 0.01 s (0.2 for
    // none), a ratio in 0..1, no negative duration or radius, at least one hit.
    AcidBarrelConfig Sanitized() const;
};
JSON_RECORD(AcidBarrelConfig, playExplosionParticle, duration, radius, damageRatio, hitDelay, hitCount)

class AcidBarrelLevelObjectHandler : public LevelObjectHandlerBase {
public:
    struct Materials {
        std::shared_ptr<engine::Material> normalHook;
        std::shared_ptr<engine::Material> acidHook;
        std::shared_ptr<engine::Material> acidVehicle;
    };

    // Template set-up.
    void SetParts(engine::SkinnedMeshRenderer* barrel, std::string particlePrefab, Materials materials);
    void SetConfig(const AcidBarrelConfig& config) { m_config = config; }

    void Initialize(LevelObject& levelObject) override;
    bool HasShield() override { return _currentHitCount > 0; }
    float OnDecreasePower(float currentValue, uint64_t decreaseValue) override;
    void OnPowerZero() override;
    void OnReset() override;

    // The acid's material on an object: its first renderer decides (nothing when it is
    // already blown up), then every mesh of it gets the acid material.
    static void UpdateMaterials(LevelObject& object, const Materials& materials);
    // What a melt step leaves of a start power at time t.
    static float MeltTarget(float startPower, float t, const AcidBarrelConfig& config);

    const AcidBarrelConfig& config() const { return m_config; }
    int hitsLeft() const { return _currentHitCount; }
    bool isExploded() const { return _isExploded; }
    bool isMelting() const;
    engine::GameObject* particle() const { return _particle.get(); }

private:
    static engine::Routine Melt(std::vector<engine::Ref<LevelObject>> objects, AcidBarrelConfig config,
                                Materials materials);

    engine::Ref<engine::SkinnedMeshRenderer> m_skinnedMeshRenderer;
    std::string m_particlePrefab;
    Materials m_materials;
    AcidBarrelConfig m_config;
    engine::Ref<engine::GameObject> _particle;
    bool _isExploded = false;
    int _currentHitCount = 3;
    engine::RoutineHandle _melt;
};
