#pragma once
// The level-end chest: the level's goal. Any hit empties it; every emptied chest counts for
// the level's objective, and the one that meets it plays the milestone effect. Collected, it
// becomes a level-1 chest on the board.
#include <functional>
#include <optional>
#include <string>

#include "engine/object.h"
#include "engine/particle_system.h"
#include "engine/tween.h"
#include "level_play/objects/i_level_object_handler.h"

class Grid;

class LevelEndObjectHandler : public ILevelObjectHandler {
public:
    static constexpr int BoardChestLevel = 1;

    // Template set-up.
    void SetParticleSystem(engine::ParticleSystem* particle) { m_particleSystem = particle; }

    void Initialize(LevelObject& levelObject) override;
    bool HasShield() override { return false; }
    float OnDecreasePower(float, uint64_t) override { return 0.f; }
    void OnPowerUpdated(float, LevelObjectAnimationType) override {}
    void OnPowerZero() override;
    bool IsLevelEnd() override { return true; }
    void OnTimeScaleUpdate(float) override {}
    bool IsPullable() override { return true; }
    void OnPullStart() override {}
    void OnPullComplete() override {}
    void OnShredder(float, std::function<void()> onFinish) override;
    void OnShredderComplete() override;
    void OnMoveBase() override {}
    void OnReset() override;
    bool IsObjectDecreaseHit() override { return true; }
    bool IsDestroyable() override { return true; }
    std::optional<std::string> GetData() override { return std::nullopt; }
    void LoadData(const std::string&) override {}
    bool IsUnbreakable() override { return false; }
    void AddListener(std::function<void()>) override {}
    void OnDestroy() override;

    void TryMoveTreasureToGrid();
    // Times the milestone effect played (tests and tools).
    int milestonesPlayed() const { return _milestonesPlayed; }

private:
    void OnTheGrid(Grid* cell);

    engine::Ref<engine::ParticleSystem> m_particleSystem;
    engine::Ref<LevelObject> _levelObject;
    engine::TweenRef _tween;
    int _milestonesPlayed = 0;
    // Collected in this attempt: a second shredder step must not bring a second chest.
    bool _collected = false;
};
