#pragma once
// A laser in the lane: set off (by a tip, without using a hit, or by anything that empties
// it) it turns its gun and fires along its own column at the objects beyond it, the nearest
// losing the largest share of its start power (LASER_CONFIG).
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "level_play/objects/laser_booster_config.h"
#include "level_play/objects/level_object_handler_base.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class LaserLevelObjectHandler : public LevelObjectHandlerBase {
public:
    // Template set-up: the beam shown while firing, the gun that turns and sinks, and the
    // settings kept when the remote table gives none.
    void SetLaserObject(engine::GameObject* beam);
    void SetLaserGun(engine::Transform* gun);
    void SetConfig(const LaserBoosterConfig& config) { m_laserBoosterConfig = m_templateConfig = config; }

    void Initialize(LevelObject& levelObject) override;
    bool IsObjectDecreaseHit() override { return false; }
    void OnPowerZero() override;
    void OnReset() override;
    void OnDestroy() override;

    // Stops the firing when it runs.
    void KillRoutine();
    float duration() const { return m_laserBoosterConfig.hitDuration; }
    const LaserBoosterConfig& config() const { return m_laserBoosterConfig; }
    // The targets of the last firing, nearest first (destroyed ones keep their place).
    std::vector<LevelObject*> targets() const;
    int shotsLeft() const { return _hitCount; }
    bool isActivated() const { return _isActivated; }

private:
    void FindTargets();
    void RotateGunAndActivate();
    void ActivateLaser();
    engine::Routine DoLaserRoutine();
    // One shot at every live target: share × start power ÷ 100, times scale, plus extra.
    void Shoot(float scale, float extra);
    void EnableGun();
    void DisableGun();

    engine::Ref<engine::GameObject> m_laserObject;
    engine::Ref<engine::GameObject> m_laserGun;
    LaserBoosterConfig m_laserBoosterConfig;
    // The template's record, the default of every remote read.
    LaserBoosterConfig m_templateConfig;
    std::vector<engine::Ref<LevelObject>> _targetObjects;
    int _hitCount = 0;
    bool _isActivated = false;
    engine::RoutineHandle _laserRoutine;
    engine::TweenRef _gunTween;
    engine::TweenRef _sinkTween;
};
