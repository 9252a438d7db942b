#pragma once
// Money lying in the lane. A tip collects it on contact without using a hit; it becomes a
// board cash object of its own level, or is lost when the board is full.
#include "engine/object.h"
#include "engine/particle_system.h"
#include "engine/tween.h"
#include "level_play/objects/level_object_handler_base.h"

class Grid;

class CashLevelObjectHandler : public LevelObjectHandlerBase {
public:
    // Template set-up.
    void SetLevel(int level) { m_level = level; }
    void SetHitParticle(engine::ParticleSystem* particle) { m_hitParticle = particle; }
    int level() const { return m_level; }

    void OnPowerZero() override;
    bool IsPullable() override { return true; }
    void OnShredderComplete() override;
    void OnReset() override;
    bool IsObjectDecreaseHit() override { return false; }
    void OnDestroy() override;

    void TryMoveCashToGrid();

private:
    int m_level = 1;
    engine::Ref<engine::ParticleSystem> m_hitParticle;
    engine::TweenRef _tween;
    engine::TweenRef _powerPunchTween;
    bool _collected = false;
};
