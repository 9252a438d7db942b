/*
 * Flies one tip along its column's lane, strikes or collects what it meets and brings it back.
 * Throw resets the flight's state, picks a target through FindTargetIn and starts a tween; on
 * arrival MoveTweenComplete flies on, bounces through HitEffect and HitComplete, or finishes,
 * until EndFlight reports to the column. Pull starts the way back: Update keeps the tip on a
 * pulled object, FindPreviousTarget picks the next one nearer the board, and MoveBase leads to
 * ReportBackAtBase. These steps share _target, _hitTimes and _isLevelEndObjectReached, and _tween
 * holds the tip's one running motion.
 */
#include "level_play/throw/drag_object_tip_model_controller.h"

#include "presentation/rope_controller.h"

#include <cmath>
#include <exception>
#include <random>

#include "engine/component_lookup.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "foundation/game_constants.h"
#include "foundation/vesk_game_manager.h"
#include "level_play/level_objective.h"
#include "level_play/objects/level_object.h"
#include "level_play/throw/hook_object.h"
#include "level_play/throw/throw_column_data.h"
#include "level_play/throw/throw_manager.h"
#include "presentation/haptic_manager.h"
#include "presentation/rotator.h"

namespace {

// A tip's power as a level object's: through double, then float.
float AsObjectPower(uint64_t power) { return static_cast<float>(static_cast<double>(power)); }

}  // namespace

void DragObjectTipModelController::Awake() {
    // The home place that MoveBase and ResetTip return to.
    _startLocalPosition = transform().localPosition();
    // Draws -1 or 0 with equal chance, which decides the side the tip is offset to.
    std::uniform_int_distribution<int> side(-1, 0);
    _randomVector = side(gameObject().world().random()) == -1 ? glm::vec3(1.f, 0.f, 0.f) : glm::vec3(-1.f, 0.f, 0.f);
    _startPosition = transform().position();
    // From the world's registry: a copy wakes with many components above its tip.
    _ropeController = engine::FirstComponentInParent<RopeController>(gameObject());
}

DragObjectTipModelController::~DragObjectTipModelController() {
    // Every tween this tip made before is killed by SetTween; only the one it holds can still
    // call back, and no callback may reach a tip that is gone.
    if (engine::Tween* t = _tween.get()) {
        // FlyTo's callbacks hold a bare pointer to this tip, so both are emptied before it goes.
        t->OnUpdate({});
        t->OnComplete({});
    }
}

void DragObjectTipModelController::OnEnable() {
    engine::Ref<DragObjectTipModelController> self(this);
    _levelInitToken = VeskGameManager::OnLevelInitialize.Subscribe([self] {
        if (self) self->OnLevelInitialize();
    });
}

void DragObjectTipModelController::OnDisable() { _levelInitToken.Reset(); }

bool DragObjectTipModelController::IsShredderMode() const { return GameConstants::IsShredderMode(); }

LevelObject* DragObjectTipModelController::target() const { return _target.get(); }

[[gnu::hot]] void DragObjectTipModelController::Init(float parentPosZ) {
    if (auto* manager = ThrowManager::Instance()) _throwConfig = manager->GetThrowConfig();
    SetOffset(parentPosZ);
}

// Hooks nearer the back of the board get a larger side offset, so that the tips of one
// column do not overlap.
void DragObjectTipModelController::SetOffset(float parentPosZ) {
    // A parent at z 3 gives no offset, at z 0 gives 0.06 and at z -2 gives 0.1.
    const float factor = (3.f - parentPosZ) * 0.02f;
    _offset = _randomVector * factor;
    _startPosition = transform().position();
    if (auto* rope = _ropeController.get()) rope->NewOffsetSet(_offset);
}

void DragObjectTipModelController::RefreshStartPos() { _startPosition = transform().position(); }

// Where the tip belongs now: x stays in its own lane, the height is fixed and only z follows the
// aimed connection point. With no aim the tip's own z is used.
glm::vec3 DragObjectTipModelController::GetPos() const {
    const engine::GameObject* aim = _randomTarget.get();
    const float z = aim ? aim->transform().position().z : transform().position().z;
    return {_startPosition.x + _offset.x, FlightHeight, z + _offset.z};
}

// The time grows with the distance, so the average speed is the same for near and far targets: at
// 0.1 s per unit, 5 units take 0.5 s. The distance is taken to the target's own position, not to
// its connection point.
float DragObjectTipModelController::FindDuration() const {
    const LevelObject* t = _target.get();
    if (!t) return 0.f;
    return _throwConfig.TipUnitDuration * std::fabs(transform().position().z - t->transform().position().z);
}

// The old tween is killed before the new one is kept, so two motions never pull at the tip and the
// destructor has just one to silence. Every motion of the tip itself has to be started through
// here.
void DragObjectTipModelController::SetTween(engine::Tween& tween) {
    _tween.Kill();
    _tween = engine::TweenRef(tween);
}

void DragObjectTipModelController::KillTween() {
    _tween.Kill();
    _tween.reset();
}

void DragObjectTipModelController::SetTimeScale(float scale) {
    if (auto* t = _tween.get()) t->SetTimeScale(scale);
}

void DragObjectTipModelController::DecreaseHit() {
    if (!_infiniteHit) --_hitTimes;
}

void DragObjectTipModelController::SetRotators(const std::vector<Rotator*>& rotators) {
    m_pulleyRotator.clear();
    for (auto* r : rotators) m_pulleyRotator.emplace_back(r);
}

void DragObjectTipModelController::SetPulleys(bool rotate, bool isPull) {
    // Pulleys lie below the throw: the tip hands them its pull clock, unless they follow one.
    const engine::Ref<ThrowManager> thrower(gameObject().world().FindFirstObjectOfType<ThrowManager>());
    for (auto& r : m_pulleyRotator) {
        auto* rotator = r.get();
        if (!rotator) continue;
        if (thrower && !rotator->hasPullSpeed()) {
            rotator->SetPullSpeed([thrower](float speed) {
                // Once the throw is gone the rotator simply keeps its plain speed.
                return thrower ? thrower->PullMultiplierController.GetPullValue(speed) : speed;
            });
        }
        rotator->SetRotate(rotate, isPull);
    }
}

// Starts a flight from a clean state. Both report flags are cleared here, so the column hears once
// of this flight's end, and objects that failed in an earlier flight may be aimed at again.
void DragObjectTipModelController::Throw(const std::shared_ptr<ThrowColumnData>& column, uint64_t healthOfGridObject,
                                         int hitTimes) {
    auto* manager = ThrowManager::Instance();
    _levelObjective = manager ? manager->CurrentObjective() : nullptr;
    if (manager) _throwConfig = manager->GetThrowConfig();
    _throwColumnData = column;
    _startPower = Power = healthOfGridObject;
    _hitTimes = hitTimes;
    _pulling = false;
    _isLevelEndObjectReached = false;
    _movementFinish = false;
    _flightReported = false;
    _baseReported = false;
    _target.reset();
    _randomTarget.reset();
    _failedTargets.clear();
    // The column is held here: its lane is walked without taking the tip's weak handle.
    if (column) FindTargetIn(*column, false);
    MoveTarget(true);
}

void DragObjectTipModelController::FindTarget(bool moveNext) {
    if (auto column = Column()) FindTargetIn(*column, moveNext);
}

// Walks the lane in list order to the first object worth aiming at and marks what it passes as
// hooked. If nothing new is found _target keeps its old value, so callers compare it before and
// after. For a lane of broken, current and next object, the last two standing, moveNext false
// stays on the current one and true picks the next.
void DragObjectTipModelController::FindTargetIn(const ThrowColumnData& column, bool moveNext) {
    const bool shredder = IsShredderMode();
    for (const auto& entry : column.LevelObjectList) {
        LevelObject* object = entry.get();
        // Skipped without being hooked: these are neither aimed at nor marked here.
        if (!object || object->GetObjectType() == ObjectType::IceHookReward || IsFailed(object)) continue;
        if (object->IsDestroyed()) {
            // Outside shredder mode a level end can still be aimed at after it is broken, so the
            // tip has somewhere to stop.
            if (!shredder && object->IsLevelEnd()) {
                object->SetHooked();
                _target = object;
                _isLevelEndObjectReached = true;
                _randomTarget = &object->GetConnectionPoint().gameObject();
                return;
            }
            // Everything the tip passes goes with the pull.
            object->SetHooked();
            continue;
        }
        if (object == _target.get()) {
            if (moveNext) continue;
            return;
        }
        object->SetHooked();
        _target = object;
        if (object->IsLevelEnd()) _isLevelEndObjectReached = true;
        _randomTarget = &object->GetConnectionPoint().gameObject();
        return;
    }
}

void DragObjectTipModelController::MoveTarget(bool isTab) {
    if (!_target) {
        // A lane with nothing to aim at: the flight ends on the next frame's tweens, after
        // every column of the throw is in place.
        engine::Ref<DragObjectTipModelController> self(this);
        SetTween(engine::Tweens::DelayedCall(0.f, [self] {
                     if (self) self->EndFlight();
                 }).SetTarget(&gameObject()));
        return;
    }
    // The first pulley speaks for the rest, since SetPulleys switches them together.
    Rotator* first = m_pulleyRotator.empty() ? nullptr : m_pulleyRotator.front().get();
    if (first && !first->IsRotating()) SetPulleys(true, false);
    // A start from rest eases in; flying on keeps an even speed.
    FlyTo(isTab ? engine::Ease::InSine : engine::Ease::Linear, false);
}

// With finishOnArrival the tip goes straight to OnFinish: no hit rules on arrival and no new aim
// on the way.
void DragObjectTipModelController::FlyTo(engine::Ease ease, bool finishOnArrival) {
    // A bare pointer keeps each callback in the function's own room (no heap per flight).
    DragObjectTipModelController* self = this;
    auto& tween = engine::Tweens::Move(transform(), GetPos(), FindDuration()).SetEase(ease);
    if (finishOnArrival) {
        tween.OnComplete([self] { self->OnFinish(); });
    } else {
        tween.OnUpdate([self] { self->MoveTweenUpdate(); });
        tween.OnComplete([self] { self->MoveTweenComplete(); });
    }
    SetTween(tween);
}

void DragObjectTipModelController::MoveTweenUpdate() {
    LevelObject* t = _target.get();
    // The tip keeps its course towards a level end, towards a target still standing, or when it
    // has no hits left.
    if (_isLevelEndObjectReached || !t || !t->IsDestroyed() || _hitTimes <= 0) return;
    // Broken by something else on the way: on to the next live object, if the lane has one.
    FindTarget(false);
    // Starts a new flight only if the target really changed; otherwise the present tween runs on
    // to the broken one.
    if (_target.get() != t) MoveTarget(false);
}

void DragObjectTipModelController::FlyOn(bool moveNext, bool isTab) {
    LevelObject* before = _target.get();
    FindTarget(moveNext);
    LevelObject* after = _target.get();
    // The walk found nothing new: flying back onto a broken target would never end.
    if (!after || (after == before && (after->IsDestroyed() || IsFailed(after)))) {
        EndFlight();
        return;
    }
    MoveTarget(isTab);
}

// Applies the hit rules on arrival, and their order matters: things collected on contact come
// first, then unbreakable walls and level ends, and only then is power compared. An earlier case
// therefore never costs a hit.
void DragObjectTipModelController::MoveTweenComplete() {
    LevelObject* t = _target.get();
    if (!t) {
        EndFlight();
        return;
    }
    try {
        if (!t->IsObjectHit()) {
            // Cash and boosters: collected on contact, no hit used.
            t->SetDestroyed(false, false);
            FlyOn(false, false);
            HapticManager::Medium();
            return;
        }
        if (t->IsUnbreakable()) {
            engine::Ref<DragObjectTipModelController> self(this);
            // When the handler notifies its listeners, the tip leaves the wall and goes back along
            // the lane.
            if (auto* handler = t->GetUtility()) handler->AddListener([self] {
                    if (self) self->FindPreviousTarget(false);
                });
            OnFinish();
            return;
        }
        if (_isLevelEndObjectReached) {
            OnFinish();
            return;
        }
        // Equal power is enough: a tip of 100 breaks an object of 100, while one of 101 is struck
        // and stays. A shield sends even a weaker object to the bounce below.
        if (t->GetObjectPower() <= AsObjectPower(Power) && !t->HasShield()) {
            t->SetDestroyed(false, false);
            if (!_infiniteHit) {
                --_hitTimes;
                if (_hitTimes <= 0) {
                    OnFinish();
                    return;
                }
            }
            FlyOn(false, false);
            return;
        }
        if (_hitTimes > 0 || _infiniteHit) {
            HitEffect();
            return;
        }
        // Too strong a target and no hits left: the flight ends here.
        OnFinish();
    } catch (const std::exception& e) {
        // The object's own failure: it is logged and left behind, and the tip flies on.
        engine::Log::Exception(e);
        // Remembered so that FindTargetIn passes it over; otherwise the tip would return to the
        // same failure.
        _failedTargets.emplace_back(t);
        FlyOn(false, false);
    }
}

bool DragObjectTipModelController::IsFailed(const LevelObject* object) const {
    for (const auto& f : _failedTargets)
        if (f.get() == object) return true;
    return false;
}

// Strikes a target the tip cannot break outright: the damage is dealt, one hit is used and the tip
// bounces back along z. The hit is counted before the bounce ends, because HitComplete decides by
// what is left.
void DragObjectTipModelController::HitEffect() {
    SetPulleys(false, false);
    HapticManager::Medium();
    if (LevelObject* t = _target.get()) t->DecreasePower(Power, LevelObject::AnimationType::Punch);
    DecreaseHit();
    engine::Ref<DragObjectTipModelController> self(this);
    SetTween(engine::Tweens::MoveZ(transform(), transform().position().z - _throwConfig.MoveBackDistance,
                                   _throwConfig.HitEffectDuration)
                 .SetEase(engine::Ease::OutCirc)
                 .OnComplete([self] {
                     if (self) self->HitComplete();
                 }));
}

// Chooses what follows a bounce. A tip of power 40 with 2 hits brings a target of 100 to 60, then
// to 20; the last return finds 20 within its 40 and breaks it. From 200 it would stop at 120, and
// the flight would end with the target standing.
void DragObjectTipModelController::HitComplete() {
    if (_hitTimes <= 0 && !_infiniteHit) {
        // Back onto the same target: the hit rule applies once more and the flight ends.
        MoveTarget(false);
        return;
    }
    FindTarget(false);
    MoveTarget(true);
}

// Decides whether the flight is really over. In shredder mode, at a level end or at a standing
// target it normally is; outside shredder mode a broken target sends the tip on through the lane,
// and each arrival comes back here until something stops it.
void DragObjectTipModelController::OnFinish() {
    SetTimeScale(1.f);
    LevelObject* t = _target.get();
    const bool shredder = IsShredderMode();
    if (!t) {
        EndFlight();
        return;
    }
    if (shredder || t->IsLevelEnd() || !t->IsDestroyed()) {
        if (_isLevelEndObjectReached) {
            // A level end is set off only here, when the tip has arrived.
            t->SetDestroyed(false, false);
        } else if (!t->IsObjectHit() || (t->GetObjectType() == ObjectType::IceCube && t->IsDestroyed())) {
            FlyOn(true, false);
            return;
        }
        EndFlight();
        return;
    }
    // A broken target that is no level end: the tip moves on through the lane.
    LevelObject* before = t;
    FindTarget(true);
    LevelObject* after = _target.get();
    // The search brought nothing but the same broken target, so there is nowhere left to go.
    if (!after || (after == before && after->IsDestroyed())) {
        EndFlight();
        return;
    }
    FlyTo(engine::Ease::Linear, true);
}

void DragObjectTipModelController::EndFlight() {
    KillTween();
    _movementFinish = true;
    SetPulleys(false, false);
    if (_flightReported) return;
    // Set before the column is told, so a call that comes back here cannot report twice.
    _flightReported = true;
    if (auto column = Column()) {
        column->SetFinish(true);
        column->OnFinishHarpoons();
    }
}

// Raises the tip one step. The multiplier applies to the power the throw began with, not to the
// last result: 100 with the list 1.5 and 2 gives 150, then 200, and stays at 200 for further
// upgrades. Fractions are cut, and an empty list changes only the level and the size.
void DragObjectTipModelController::TipUpgraded(const std::vector<float>& powerMultipliers) {
    const int n = _tipUpgradeLevel;
    _isUpgradedTip = true;
    _tipUpgradeLevel = n + 1;
    if (!powerMultipliers.empty()) {
        const size_t i = static_cast<size_t>(std::min<int>(n, static_cast<int>(powerMultipliers.size()) - 1));
        Power = static_cast<uint64_t>(powerMultipliers[i] * static_cast<float>(_startPower));
    }
    transform().SetLocalScale(glm::vec3(2.5f));
}

void DragObjectTipModelController::Update() {
    if (_pulling) {
        LevelObject* t = _target.get();
        // The ridden object is gone or no longer pulled, so the tip looks for another.
        if (!t || !t->IsPulling()) FindPreviousTarget(true);
        // Asked again, because the search above may have ended the ride.
        if (_pulling && _target) transform().SetPosition(GetPos());
        return;
    }
    if (_isUpgradedTip) transform().Rotate(glm::vec3(0.f, 0.f, -4.f));
    // Once the objective is met the rest of the flight runs at the throw's own speed factor;
    // OnFinish sets it back to 1.
    if (_levelObjective && !_movementFinish && _levelObjective->IsLevelObjectiveCompleted())
        if (auto* manager = ThrowManager::Instance()) SetTimeScale(manager->ThrowMultiplierController.GetThrowValue());
}

// Starts the way back, which depends on the target: none means an immediate report, a standing one
// is tugged or left behind, and a broken one carries the tip through Update. The finish callback
// is kept until ReportBackAtBase or ResetTip calls it.
void DragObjectTipModelController::Pull(std::function<void()> onPullingFinish) {
    _onPullingFinish = std::move(onPullingFinish);
    _pulling = true;
    _isUpgradedTip = false;
    _baseReported = false;
    transform().SetLocalScale(glm::vec3(1.f));
    // Undoes the turning that Update gave an upgraded tip.
    transform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    SetPulleys(true, true);
    KillTween();
    LevelObject* t = _target.get();
    if (!t) {
        // Nothing hooked: straight back, in both modes, so the column can complete.
        _pulling = false;
        SetPulleys(false, false);
        ReportBackAtBase();
        return;
    }
    if (!t->IsDestroyed()) {
        _pulling = false;
        if (t->IsUnbreakable()) {
            FindPreviousTarget(true);
            return;
        }
        // The target stays standing: a small tug toward the board, then back along the lane.
        engine::Ref<DragObjectTipModelController> self(this);
        auto& targetTransform = t->transform();
        // Kept apart from _tween because it moves the target; the tip only copies the z.
        _tugTween = engine::TweenRef(
            engine::Tweens::MoveZ(targetTransform, targetTransform.position().z - _throwConfig.SmallPullingDistance,
                                  _throwConfig.SmallPullingDuration)
                .SetEase(engine::Ease::Linear)
                .OnUpdate([self] {
                    if (!self) return;
                    glm::vec3 p = self->transform().position();
                    p.z = self->GetPos().z;
                    self->transform().SetPosition(p);
                })
                // OnKill also when the target goes away mid-tug: the tip must still come back.
                .OnKill([self] {
                    if (self) self->FindPreviousTarget(true);
                }));
        return;
    }
    // A broken target: the tip rides it while the throw pulls it (see Update).
}

// Finds the object the tip should move to on its way back. The list is walked from its end, so
// with the current target at z 6 and broken objects at 2, 4 and 8, the one at 8 is passed over as
// farther out and 4 is taken. With isPull set, only objects being pulled count. If there is none,
// the tip goes home.
void DragObjectTipModelController::FindPreviousTarget(bool isPull) {
    auto column = Column();
    LevelObject* current = _target.get();
    const float currentZ = current ? current->transform().position().z : transform().position().z;
    LevelObject* found = nullptr;
    if (column) {
        for (auto it = column->LevelObjectList.rbegin(); it != column->LevelObjectList.rend(); ++it) {
            LevelObject* o = it->get();
            if (!o || o == current || !o->IsDestroyed() || !o->IsObjectHit() || !o->IsPullable()) continue;
            if (isPull && !o->IsPulling()) continue;
            if (o->transform().position().z > currentZ) continue;
            found = o;
            break;
        }
    }
    if (!found) {
        _pulling = false;
        MoveBase();
        return;
    }
    _target = found;
    _randomTarget = &found->GetConnectionPoint().gameObject();
    engine::Ref<DragObjectTipModelController> self(this);
    SetTween(engine::Tweens::Move(transform(), GetPos(), _throwConfig.NextCarDuration).OnComplete([self, isPull] {
        // Riding begins or stays off only on arrival, when Update takes over from the tween.
        if (self) self->_pulling = isPull;
    }));
}

// Brings the tip home. In shredder mode the report waits for the arrival; otherwise it comes 0.5 s
// after the start, however long the return takes, and the column's OnFinishHarpoons follows it.
void DragObjectTipModelController::MoveBase() {
    if (_isLevelEndObjectReached) {
        _pulling = false;
        // A failure in the level end is logged, so the tip still gets home.
        if (LevelObject* t = _target.get())
            engine::LogExceptions([t] { t->OnMoveBase(); }, "level end move base");
    }
    engine::Ref<DragObjectTipModelController> self(this);
    auto& back = engine::Tweens::LocalMove(transform(), _startLocalPosition, _throwConfig.PullDuration);
    if (IsShredderMode()) {
        back.OnComplete([self] {
            if (self) self->ReportBackAtBase();
        });
        SetTween(back);
        return;
    }
    SetTween(back);
    // Drops a report still waiting from an earlier return.
    _reportCall.Kill();
    _reportCall = engine::TweenRef(engine::Tweens::DelayedCall(0.5f, [self] {
                                       if (!self) return;
                                       self->ReportBackAtBase();
                                       if (auto column = self->Column()) column->OnFinishHarpoons();
                                   }).SetTarget(&gameObject()));
}

// Closes the pull once: the target is let go and the column is told before the finish callback
// runs, so that callback finds the column already informed.
void DragObjectTipModelController::ReportBackAtBase() {
    if (_baseReported) return;
    _baseReported = true;
    const bool reached = _isLevelEndObjectReached;
    _target.reset();
    SetPulleys(false, false);
    if (auto column = Column()) column->OnLevelEnd(reached);
    if (_onPullingFinish) _onPullingFinish();
}

// Cuts the motion short and puts the tip home at once. The tween is killed before the position is
// set, or it could move the tip away again.
void DragObjectTipModelController::ResetTip() {
    _pulling = false;
    SetTimeScale(1.f);
    KillTween();
    _tugTween.reset();
    SetPulleys(false, false);
    transform().SetLocalPosition(_startLocalPosition);
    if (_onPullingFinish) _onPullingFinish();
}

// While the upgrade flag is set, returns the tip to the power of its last throw and to its plain
// size and rotation.
void DragObjectTipModelController::OnLevelInitialize() {
    if (!_isUpgradedTip) return;
    _isUpgradedTip = false;
    _tipUpgradeLevel = 0;
    Power = _startPower;
    transform().SetLocalScale(glm::vec3(1.f));
    transform().SetLocalEulerAngles(glm::vec3(0.f));
}
