/*
 * Fires a laser down its own column once its power runs out. The target list is fixed at that
 * moment; then a tween turns the gun and shows the beam when it ends, while a routine on the level
 * object waits two steps and starts shooting. Both are timed by the same hitDuration, which is
 * what keeps beam and shots in step. _isActivated allows one firing, and a reset clears it,
 * refills the shot count and stops what is still running.
 */
#include "level_play/objects/laser_level_object_handler.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "foundation/remote_config_utility.h"
#include "level_play/level_manager.h"
#include "level_play/objects/level_object.h"

namespace {

const glm::vec3 kGunRestAngles(0.f, 45.f, 0.f);
const glm::vec3 kGunFireAngles(0.f, 180.f, 0.f);

// Drops the fraction, so 17.9 gives 17. Zero, negative and NaN amounts fail the comparison and
// give 0, because casting them to an unsigned type would not be defined for all of them.
uint64_t WholeAmount(float amount) {
    if (!(amount > 0.f)) return 0;
    return static_cast<uint64_t>(std::trunc(amount));
}

}  // namespace

void LaserLevelObjectHandler::SetLaserObject(engine::GameObject* beam) { m_laserObject = beam; }

void LaserLevelObjectHandler::SetLaserGun(engine::Transform* gun) { m_laserGun = gun ? &gun->gameObject() : nullptr; }

void LaserLevelObjectHandler::Initialize(LevelObject& levelObject) {
    LevelObjectHandlerBase::Initialize(levelObject);
    // The template's record is the default of every read, so a later unusable remote value
    // never leaves an earlier remote one in place.
    m_laserBoosterConfig =
        RemoteConfigUtility::GetInstance().GetRemoteJsonWithKey(RemoteKey::LASER_CONFIG, m_templateConfig, true);
    // Counts down while firing; the record's hitCount stays untouched so that OnReset can refill
    // from it.
    _hitCount = m_laserBoosterConfig.hitCount;
}

void LaserLevelObjectHandler::OnPowerZero() {
    // LevelObject can report zero power more than once in an attempt, for example on a further hit
    // to an emptied object, so later calls must not restart the firing.
    if (_isActivated) return;
    _isActivated = true;
    FindTargets();
    RotateGunAndActivate();
}

// Beyond means a smaller start z than the laser's, so sorting by falling z puts the nearest first:
// with the laser at -12, cars at -17 and -14 come out as -14, -17.
void LaserLevelObjectHandler::FindTargets() {
    _targetObjects.clear();
    LevelObject* self = _levelObject.get();
    auto* levels = LevelManager::Instance();
    if (!self || !levels) return;
    const int column = self->GridIndex();
    const float startZ = self->GetDistance();
    std::vector<LevelObject*> found;
    for (LevelObject* object : levels->GetLevelObjects()) {
        if (object == self || !object->gameObject().activeInHierarchy()) continue;
        if (object->GridIndex() != column || !(object->GetDistance() < startZ) || object->IsLevelEnd()) continue;
        found.push_back(object);
    }
    std::stable_sort(found.begin(), found.end(), [](const LevelObject* a, const LevelObject* b) {
        return a->transform().localPosition().z > b->transform().localPosition().z;
    });
    // Slot i is paid with share i, so targets past the last share are dropped: eight found with
    // six shares leave six.
    const size_t count = std::min(found.size(), m_laserBoosterConfig.damagesPercent.size());
    for (size_t i = 0; i < count; ++i) _targetObjects.emplace_back(found[i]);
}

void LaserLevelObjectHandler::RotateGunAndActivate() {
    if (auto* gun = m_laserGun.get()) {
        _gunTween.Kill();
        // The callback holds its own reference instead of this, and checks it, since the beam may
        // be gone when the turn ends.
        engine::Ref<engine::GameObject> beam = m_laserObject;
        _gunTween = engine::Tweens::LocalRotate(gun->transform(), kGunFireAngles, m_laserBoosterConfig.hitDuration)
                        .SetEase(engine::Ease::OutBounce)
                        .SetTarget(gun)
                        .OnComplete([beam] {
                            if (auto* b = beam.get()) b->SetActive(true);
                        });
    }
    // Outside the gun check: a laser without a gun still shoots, only the turn and the beam are
    // left out.
    ActivateLaser();
}

void LaserLevelObjectHandler::ActivateLaser() {
    KillRoutine();
    if (LevelObject* self = _levelObject.get()) _laserRoutine = self->StartRoutine(DoLaserRoutine());
}

// With steps of 0.3 s and 5 hits the beam shows at 0.3, shots fall at 0.6, 0.9, 1.2, 1.5 and 1.8,
// and the gun sinks from 2.4.
engine::Routine LaserLevelObjectHandler::DoLaserRoutine() {
    const float step = m_laserBoosterConfig.hitDuration;
    co_await engine::WaitForSeconds{step};
    co_await engine::WaitForSeconds{step};
    if (m_laserBoosterConfig.oneShootActive) {
        Shoot(1.f, 0.f);
        co_await engine::WaitForSeconds{step};
        DisableGun();
        co_return;
    }
    // A hitCount of 0 would divide by zero; the loop below then fires nothing and the gun just
    // sinks.
    const float share = m_laserBoosterConfig.hitCount != 0 ? 1.f / static_cast<float>(m_laserBoosterConfig.hitCount) : 0.f;
    while (_hitCount > 0) {
        Shoot(share, 2.f);
        --_hitCount;
        co_await engine::WaitForSeconds{step};
    }
    co_await engine::WaitForSeconds{step};
    DisableGun();
}

void LaserLevelObjectHandler::Shoot(float scale, float extra) {
    const auto& shares = m_laserBoosterConfig.damagesPercent;
    for (size_t i = 0; i < _targetObjects.size() && i < shares.size(); ++i) {
        LevelObject* target = _targetObjects[i].get();
        // Skipped without closing the gap, so the targets behind keep their own share.
        if (!target || target->IsDestroyed()) continue;
        const float amount = scale * target->GetStartPower() * static_cast<float>(shares[i]) / 100.f;
        // The extra is added after rounding down: start power 100, share 85 and scale 0.2 give 17,
        // plus 2 is 19 a shot.
        target->DecreasePower(WholeAmount(amount) + static_cast<uint64_t>(extra), LevelObject::AnimationType::Punch);
        // DecreasePower alone only empties the target; this call blows it up and pays its income.
        if (target->GetObjectPower() <= 0.f) target->SetDestroyed(true, true);
    }
}

// Both tweens are killed before the pose is set, otherwise a running one would write over it.
void LaserLevelObjectHandler::EnableGun() {
    _gunTween.Kill();
    _sinkTween.Kill();
    if (auto* gun = m_laserGun.get()) {
        gun->transform().SetLocalPosition(glm::vec3(0.f));
        gun->transform().SetLocalEulerAngles(kGunRestAngles);
    }
    if (auto* beam = m_laserObject.get()) beam->SetActive(false);
}

void LaserLevelObjectHandler::DisableGun() {
    if (auto* beam = m_laserObject.get()) beam->SetActive(false);
    auto* gun = m_laserGun.get();
    if (!gun) return;
    _gunTween.Kill();
    _sinkTween.Kill();
    const glm::vec3 from = gun->transform().localPosition();
    const glm::quat turn = gun->transform().localRotation();
    engine::Ref<engine::GameObject> ref(gun);
    // Sinks by t squared from the pose held at the start, so the ease stays linear: at t = 0.5 the
    // gun is 0.375 down and tilted 22.5 degrees.
    _sinkTween = engine::Tweens::Value(0.f, 1.f, 0.4f, [ref, from, turn](float t) {
                     auto* g = ref.get();
                     if (!g) return;
                     g->transform().SetLocalPosition(from + glm::vec3(0.f, -1.5f, 0.f) * std::min(t * t, 1.f));
                     g->transform().SetLocalRotation(turn * glm::angleAxis(glm::radians(-45.f * t), glm::vec3(1.f, 0.f, 0.f)));
                 })
                     .SetEase(engine::Ease::Linear)
                     .SetTarget(gun);
}

// Leaves _targetObjects alone, so targets() still answers for the last firing until the next one
// rebuilds the list.
void LaserLevelObjectHandler::OnReset() {
    _isActivated = false;
    _hitCount = m_laserBoosterConfig.hitCount;
    EnableGun();
    KillRoutine();
}

void LaserLevelObjectHandler::OnDestroy() {
    KillRoutine();
    _gunTween.Kill();
    _sinkTween.Kill();
}

// The handle is cleared even when the level object is gone, so a second call does nothing.
void LaserLevelObjectHandler::KillRoutine() {
    if (!_laserRoutine) return;
    if (LevelObject* self = _levelObject.get()) self->StopRoutine(_laserRoutine);
    _laserRoutine = {};
}

std::vector<LevelObject*> LaserLevelObjectHandler::targets() const {
    std::vector<LevelObject*> out;
    for (const auto& t : _targetObjects) out.push_back(t.get());
    return out;
}
