/*
 * Counts the reports of one column's tips and passes them on when the count reaches the number of
 * listed hooks. Flight ends and returns have separate counters; at each completion the manager
 * hears first, then any event subscribers. A listed hook whose object is gone still counts towards
 * the number awaited.
 */
#include "level_play/throw/throw_column_data.h"

#include "foundation/extensions/math_extensions.h"
#include "level_play/objects/level_object.h"
#include "level_play/throw/hook_object.h"
#include "level_play/throw/throw_manager.h"
#include "merge_board/drag_n_drop_object_controller.h"

ThrowColumnData::ThrowColumnData(const std::vector<HookObject*>& hooks) {
    // GetStartPower's sum, in the same order, taken as the hooks are listed (a hook already
    // gone is listed but adds nothing, as there).
    Column.reserve(hooks.size());
    float power = 0.f;
    for (auto* hook : hooks) {
        // A null pointer is left out of Column, so no report is awaited for it.
        if (!hook) continue;
        if (const HookObject* live = Column.emplace_back(hook).get())
            if (const auto* record = live->GetSerializable()) power += static_cast<float>(record->gridObjectHealth);
    }
    RemainingColumnPower = power;
}

ThrowColumnData::Events& ThrowColumnData::events() {
    if (!_events) _events = std::make_unique<Events>();
    return *_events;
}

engine::Event<>& ThrowColumnData::OnFinish() { return events().finish; }
engine::Event<bool>& ThrowColumnData::OnHarpoonLevelEnd() { return events().levelEnd; }

float ThrowColumnData::GetStartPower() const {
    float sum = 0.f;
    for (const auto& owner : Column)
        if (owner)
            if (const auto* record = owner->GetSerializable()) sum += static_cast<float>(record->gridObjectHealth);
    return sum;
}

void ThrowColumnData::OnFinishHarpoons() {
    ++_finishedHarpoonCount;
    CheckFinish();
}

void ThrowColumnData::ReportTo(ThrowManager* manager, int index) {
    _manager = manager;
    _index = index;
    _finishReports = manager != nullptr;
}

// With 3 hooks the third report passes the test, and so does each later one.
void ThrowColumnData::CheckFinish() {
    if (_finishedHarpoonCount < HookCount()) return;
    if (ThrowManager* manager = _finishReports ? _manager : nullptr)
        engine::LogExceptions([manager] { manager->OnFinish(); }, "event subscriber");
    if (_events) _events->finish.Invoke();
}

// One true report marks the column finished for good, but the flag passed on is the last report's:
// true then false leaves IsFinished true while the manager hears false.
void ThrowColumnData::OnLevelEnd(bool isFinish) {
    if (isFinish) _isLevelEndObjectReached = true;
    ++_endedRope;
    if (_endedRope < HookCount()) return;
    if (ThrowManager* manager = _manager) {
        const int index = _index;
        engine::LogExceptions([manager, isFinish, index] { manager->OnLevelEnd(isFinish, index); }, "event subscriber");
    }
    if (_events) _events->levelEnd.Invoke(isFinish);
}

// Grants are counted because they can overlap: after two true calls and one false the hits stay
// unlimited. A false with no grant held leaves the count at 0.
void ThrowColumnData::SetInfiniteHit(bool value) {
    if (value)
        ++_infiniteHitGrants;
    else if (_infiniteHitGrants > 0)
        --_infiniteHitGrants;
    const bool infinite = _infiniteHitGrants > 0;
    for (int i = 0; i < HookCount(); ++i)
        if (auto* hook = HookAt(i)) hook->SetInfiniteHit(infinite);
}

// Excess is not carried over: power 3 reduced by 5 moves to the next object, which starts at its
// own full power.
void ThrowColumnData::ReduceCurrentLevelObjectPower(int value) {
    CurrentLevelObjectPower -= value;
    if (CurrentLevelObjectPower > 0) return;
    ++CurrentLevelObjectIndex;
    if (CurrentLevelObjectIndex < static_cast<int>(LevelObjectList.size()))
        if (auto* next = LevelObjectList[static_cast<size_t>(CurrentLevelObjectIndex)].get())
            CurrentLevelObjectPower = MathExtensions::ClampToInt(next->GetObjectPower());
}

HookObject* ThrowColumnData::HookAt(int index) const {
    if (index < 0 || index >= HookCount()) return nullptr;
    return Column[static_cast<size_t>(index)].get();
}
