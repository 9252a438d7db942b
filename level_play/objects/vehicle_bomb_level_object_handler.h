#pragma once
// Upgrade and downgrade bombs: at zero power every vehicle within 3 units on the vehicle
// layer becomes another vehicle of the ranking, 0.1 s (real time) later: one rank up, or the
// lowest rank. Changed or not, each is then punched towards the bomb.
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/object.h"
#include "engine/tween.h"
#include "level_play/objects/level_object_handler_base.h"
#include "level_play/objects/object_type.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class VehicleBombLevelObjectHandler : public LevelObjectHandlerBase {
public:
    static constexpr float Radius = 3.f;
    static constexpr float StepDelay = 0.1f;

    // Template set-up.
    void SetDowngrade(bool downgrade) { m_isDowngradeBomb = downgrade; }
    void SetParts(engine::GameObject* bombModel, engine::ParticleSystem* effect);

    void OnPowerZero() override;
    void OnReset() override;
    void OnDestroy() override;
    bool IsObjectDecreaseHit() override { return false; }

    bool isDowngradeBomb() const { return m_isDowngradeBomb; }
    bool isExploded() const { return _isExploded; }

private:
    void ReplaceVehicles(std::vector<engine::Ref<LevelObject>> found, glm::vec3 bombPosition);
    static void Replace(LevelObject& vehicle, ObjectType type);

    bool m_isDowngradeBomb = false;
    engine::Ref<engine::GameObject> m_bombPrefab;
    engine::Ref<engine::ParticleSystem> m_particle;
    bool _isExploded = false;
    std::vector<engine::TweenRef> _calls;
};
