#pragma once
// TNT: explodes once when it reaches zero power. Every other level object on the vehicle
// layer within 3 units loses its power × TNT_POWER_MULTIPLIER, and is blown up outright
// when the multiplier is 1. The search fills a fixed buffer of 6 colliders, so objects
// beyond the sixth found are spared.
#include <array>
#include <string>

#include "engine/object.h"
#include "level_play/objects/level_object_handler_base.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

class TntLevelObjectHandler : public LevelObjectHandlerBase {
public:
    static constexpr float Radius = 3.f;
    static constexpr int BufferSize = 6;

    // Template set-up: the TNT model, hidden when it goes off, and the explosion effect's
    // template, made under the object.
    void SetTntObject(engine::GameObject* model) { m_tntObject = model; }
    void SetParticlePrefab(std::string templateName) { m_particlePrefab = std::move(templateName); }

    void Initialize(LevelObject& levelObject) override;
    void OnPowerZero() override;
    void OnReset() override;
    bool IsObjectDecreaseHit() override { return false; }

    bool isExploded() const { return _isExploded; }
    float powerMultiplier() const { return _tntPowerMultiplier; }
    engine::GameObject* particle() const { return _particle.get(); }

private:
    engine::Ref<engine::GameObject> m_tntObject;
    std::string m_particlePrefab;
    engine::Ref<engine::GameObject> _particle;
    float _tntPowerMultiplier = 1.f;
    bool _isExploded = false;
    std::array<engine::Collider*, BufferSize> _objectList{};
};
