#pragma once
// One board column during one throw: its hooks, its lane, and the counters through which
// the tips tell the throw manager that their flights are over and that they are back.
#include <memory>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"

class HookObject;
class LevelObject;
class ThrowManager;

class ThrowColumnData {
public:
    // Raised when every hook's flight is over (again on later reports).
    engine::Event<>& OnFinish();
    // Raised when every hook is back, with the flag of the last report.
    engine::Event<bool>& OnHarpoonLevelEnd();

    // The hooks of the column's unlocked cells, row 0 upward.
    explicit ThrowColumnData(const std::vector<HookObject*>& hooks);

    float GetStartPower() const;
    bool IsThrowrable() const { return !Column.empty(); }
    int HookCount() const { return static_cast<int>(Column.size()); }

    // A tip's flight-end report.
    void OnFinishHarpoons();
    void CheckFinish();
    // A tip's back-at-base report: whether its target was a level end.
    void OnLevelEnd(bool isFinish);

    bool IsFinished() const { return _isLevelEndObjectReached; }
    void SetFinish(bool value) { _isLevelEndObjectReached = value; }
    // Tip rewards grant unlimited hits to the column's hooks while they fly: true adds a
    // grant, false takes one back; the hooks' hits are unlimited while any grant is held.
    void SetInfiniteHit(bool value);
    int infiniteHitGrants() const { return _infiniteHitGrants; }

    void SetLevelObjects(std::vector<engine::Ref<LevelObject>> list) { LevelObjectList = std::move(list); }
    int GetCurrentGridObjectIndex() const { return CurrentGridObjectIndex; }
    void ReduceCurrentLevelObjectPower(int value);

    // The manager that throws the column as its index-th hears each report first, as a
    // subscriber made with the column would, without a subscription of its own: the flight
    // ends until StopFinishReports, the returns until Detach.
    void ReportTo(ThrowManager* manager, int index);
    void StopFinishReports() { _finishReports = false; }
    void Detach() { _manager = nullptr; }

    // Null once that hook's object is gone.
    HookObject* HookAt(int index) const;
    int finishedHarpoonCount() const { return _finishedHarpoonCount; }
    int endedRope() const { return _endedRope; }

    std::vector<engine::Ref<HookObject>> Column;
    // Nearest to the board first; the tips walk it.
    std::vector<engine::Ref<LevelObject>> LevelObjectList;
    float RemainingColumnPower = 0.f;
    int CurrentGridObjectIndex = 0;
    int CurrentLevelObjectIndex = 0;
    int CurrentLevelObjectPower = 0;

private:
    struct Events {
        engine::Event<> finish;
        engine::Event<bool> levelEnd;
    };
    // Made when first asked for: the manager hears through its pointer, and a throw makes
    // a column for every lane.
    Events& events();

    std::unique_ptr<Events> _events;
    int _finishedHarpoonCount = 0;
    int _endedRope = 0;
    bool _isLevelEndObjectReached = false;
    int _infiniteHitGrants = 0;
    ThrowManager* _manager = nullptr;
    int _index = 0;
    bool _finishReports = false;
};
