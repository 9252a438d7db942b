#pragma once
// The golden bomb: at zero power every other vehicle within 3 units that still has power and
// is no replacement turns gold (it pays three times its income when shredded). The search
// fills a fixed buffer of 10 colliders on every layer.
#include <array>
#include <memory>

#include "engine/object.h"
#include "level_play/objects/level_object_handler_base.h"

namespace engine {
class Collider;
class GameObject;
class Material;
class ParticleSystem;
}  // namespace engine

class GoldenBombLevelObjectHandler : public LevelObjectHandlerBase {
public:
    static constexpr float Radius = 3.f;
    static constexpr int BufferSize = 10;

    // Template set-up: the bomb model, the vehicles' gold and the effect played per vehicle.
    void SetParts(engine::GameObject* model, std::shared_ptr<engine::Material> gold, engine::ParticleSystem* effect);

    void OnPowerZero() override;
    void OnPullStart() override;
    // Never finishes: a golden bomb is not shredded.
    void OnShredder(float, std::function<void()>) override {}
    void OnReset() override;
    bool IsObjectDecreaseHit() override { return false; }

    bool isExploded() const { return _isExploded; }

private:
    engine::Ref<engine::GameObject> m_gameObject;
    std::shared_ptr<engine::Material> m_goldMaterial;
    engine::Ref<engine::ParticleSystem> m_particle;
    bool _isExploded = false;
    std::array<engine::Collider*, BufferSize> _colliders{};
};
