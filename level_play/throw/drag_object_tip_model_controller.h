#pragma once
// A hook's tip. At a throw it flies up its column through the lane, hits objects one after
// another with the hook's power and hit count, and stops when its hits are used up, at a
// level end, or at an object it cannot break. At the pull it rides the hooked objects back
// toward the board and returns to its base. Lane positions are world z, growing away from
// the board; the tip keeps its column's x and flies at a fixed height.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "level_play/throw/throw_config.h"
#include "presentation/camera_follow_source.h"

class LevelObject;
struct LevelObjective;
class RopeController;
class Rotator;
class ThrowColumnData;

class DragObjectTipModelController : public CameraFollowTip {
public:
    static constexpr float FlightHeight = 0.3f;

    ~DragObjectTipModelController() override;

    // HookObject::InitHook: takes the throw configuration, then the side offset.
    void Init(float parentPosZ);
    // Starts a flight through column's lane.
    void Throw(const std::shared_ptr<ThrowColumnData>& column, uint64_t healthOfGridObject, int hitTimes);
    // Rides the hooked objects back; onPullingFinish runs when the tip is at its base.
    void Pull(std::function<void()> onPullingFinish);
    // Stops everything and puts the tip back at its base (every level initialise).
    void ResetTip();
    // A tip upgrader: power = multiplier × the power at the throw, the n-th upgrade taking
    // the n-th multiplier (the last one once they run out).
    void TipUpgraded(const std::vector<float>& powerMultipliers);
    // The hooks switched cells: the current world position is the new base.
    void RefreshStartPos();
    bool IsMoving() const override { return !_movementFinish; }
    // Ends the flight, or moves the tip on.
    virtual void OnFinish();

    void SetTimeScale(float scale);
    void ResetTimeScale() { SetTimeScale(1.f); }
    void DecreaseHit();
    void SetInifiniteHit(bool value) { _infiniteHit = value; }
    // Template set-up: the pulley wheels, spun while the tip flies and during the pull.
    void SetRotators(const std::vector<Rotator*>& rotators);

    // Readers (camera, tests, tools).
    uint64_t Power = 0;
    LevelObject* target() const;
    int hitTimes() const { return _hitTimes; }
    bool isPulling() const { return _pulling; }
    bool isLevelEndObjectReached() const { return _isLevelEndObjectReached; }
    bool isUpgradedTip() const { return _isUpgradedTip; }
    int tipUpgradeLevel() const { return _tipUpgradeLevel; }
    glm::vec3 offset() const { return _offset; }
    glm::vec3 startPosition() const { return _startPosition; }
    glm::vec3 startLocalPosition() const { return _startLocalPosition; }
    // The flight or return tween, when one runs.
    engine::TweenRef currentTween() const { return _tween; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetOffset(float parentPosZ);
    glm::vec3 GetPos() const;
    float FindDuration() const;
    void SetTween(engine::Tween& tween);
    // The flight tweens call back through this pointer (no heap per callback): a tip that
    // goes first takes its callbacks off the tween it holds.
    // A flight to GetPos(): on arrival the hit rule (MoveTweenComplete, watching the target on
    // the way), or OnFinish.
    void FlyTo(engine::Ease ease, bool finishOnArrival);
    void KillTween();
    // Takes the next target of the lane from the board side on.
    void FindTarget(bool moveNext);
    void FindTargetIn(const ThrowColumnData& column, bool moveNext);
    void MoveTarget(bool isTab);
    void MoveTweenUpdate();
    void MoveTweenComplete();
    void HitEffect();
    void HitComplete();
    // FindTarget, then on toward the new target; the flight ends when the walk gives no
    // new live target (a lane can run out of objects).
    void FlyOn(bool moveNext, bool isTab);
    void EndFlight();
    void FindPreviousTarget(bool isPull);
    void MoveBase();
    void ReportBackAtBase();
    void SetPulleys(bool rotate, bool isPull);
    void OnLevelInitialize();
    bool IsShredderMode() const;
    // Objects whose own code failed when hit in this flight; the tip passes them by.
    bool IsFailed(const LevelObject* object) const;
    std::shared_ptr<ThrowColumnData> Column() const { return _throwColumnData.lock(); }

    // What Init and the hook's release read and write, side by side just after the
    // component's own fields: every board object is released at once, so each line counts.
    // The hook's rope, found when the tip wakes; it takes the side offset.
    engine::Ref<RopeController> _ropeController;
    glm::vec3 _offset{0.f};
    glm::vec3 _startPosition{0.f};
    glm::vec3 _randomVector{1.f, 0.f, 0.f};
    ThrowConfig _throwConfig;
    std::vector<engine::Ref<Rotator>> m_pulleyRotator;
    engine::Ref<LevelObject> _target;
    std::weak_ptr<ThrowColumnData> _throwColumnData;
    engine::TweenRef _tween;
    engine::TweenRef _tugTween;
    engine::TweenRef _reportCall;
    engine::Ref<engine::GameObject> _randomTarget;
    int _hitTimes = 0;
    uint64_t _startPower = 0;
    bool _pulling = false;
    bool _isLevelEndObjectReached = false;
    bool _movementFinish = false;
    // This throw's flight-end and back-at-base reports went out.
    bool _flightReported = false;
    bool _baseReported = true;
    glm::vec3 _startLocalPosition{0.f};
    std::function<void()> _onPullingFinish;
    bool _infiniteHit = false;
    bool _isUpgradedTip = false;
    int _tipUpgradeLevel = 0;
    const LevelObjective* _levelObjective = nullptr;
    engine::EventToken _levelInitToken;
    std::vector<engine::Ref<LevelObject>> _failedTargets;
};
