#pragma once
// The level-end chest: the level's goal. Any hit empties it; every emptied chest counts for
// the level's objective, and the one that meets it plays the milestone effect. Collected, it
// becomes a level-1 chest on the board.
#include "engine/object.h"
#include "engine/particle_system.h"
#include "engine/tween.h"
#include "level_play/objects/level_object_handler_base.h"

class Grid;

class LevelEndObjectHandler : public LevelObjectHandlerBase {
public:
    static constexpr int BoardChestLevel = 1;

    // Template set-up.
    void SetParticleSystem(engine::ParticleSystem* particle) { m_particleSystem = particle; }

    void OnPowerZero() override;
    bool IsLevelEnd() override { return true; }
    bool IsPullable() override { return true; }
    void OnShredderComplete() override;
    void OnReset() override;
    void OnDestroy() override;

    void TryMoveTreasureToGrid();
    // Times the milestone effect played (tests and tools).
    int milestonesPlayed() const { return _milestonesPlayed; }

private:
    void OnTheGrid(Grid* cell);

    engine::Ref<engine::ParticleSystem> m_particleSystem;
    engine::TweenRef _tween;
    int _milestonesPlayed = 0;
    // Collected in this attempt: a second shredder step must not bring a second chest.
    bool _collected = false;
};
