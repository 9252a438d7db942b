#pragma once
// Money lying in the lane. A tip collects it on contact without using a hit; it becomes a
// board cash object of its own level, or is lost when the board is full.
#include <functional>
#include <optional>
#include <string>

#include "engine/object.h"
#include "engine/particle_system.h"
#include "engine/tween.h"
#include "level_play/objects/i_level_object_handler.h"

class Grid;

class CashLevelObjectHandler : public ILevelObjectHandler {
public:
    // Template set-up.
    void SetLevel(int level) { m_level = level; }
    void SetHitParticle(engine::ParticleSystem* particle) { m_hitParticle = particle; }
    int level() const { return m_level; }

    void Initialize(LevelObject& levelObject) override;
    bool HasShield() override { return false; }
    float OnDecreasePower(float, uint64_t) override { return 0.f; }
    void OnPowerUpdated(float, LevelObjectAnimationType) override {}
    void OnPowerZero() override;
    bool IsLevelEnd() override { return false; }
    void OnTimeScaleUpdate(float) override {}
    bool IsPullable() override { return true; }
    void OnPullStart() override {}
    void OnPullComplete() override {}
    void OnShredder(float, std::function<void()> onFinish) override;
    void OnShredderComplete() override;
    void OnMoveBase() override {}
    void OnReset() override;
    bool IsObjectDecreaseHit() override { return false; }
    bool IsDestroyable() override { return true; }
    std::optional<std::string> GetData() override { return std::nullopt; }
    void LoadData(const std::string&) override {}
    bool IsUnbreakable() override { return false; }
    void AddListener(std::function<void()>) override {}
    void OnDestroy() override;

    void TryMoveCashToGrid();

private:
    int m_level = 1;
    engine::Ref<engine::ParticleSystem> m_hitParticle;
    engine::Ref<LevelObject> _levelObject;
    engine::TweenRef _tween;
    engine::TweenRef _powerPunchTween;
    bool _collected = false;
};
