/*
 * Runs the refresh wait as a chain of one-off clock tasks, one at a time. Initialize starts the
 * first from the saved seconds; when it fires, or Refresh ends it early, OnRefreshed calls the
 * listeners and schedules a full wait. Ticks only update _remainingTime, the value saved at quit.
 */
#include "merge_board/shop/shop_refresh_tracker.h"

#include <algorithm>

#include "engine/log.h"
#include "foundation/remote_config_utility.h"
#include "foundation/time_manager.h"
#include "foundation/vesk_pref_adapter.h"
#include "merge_board/shop/shop_refresh_view.h"

int ShopRefreshTracker::GetRefreshDuration() {
    // The floor of 1 keeps the division in Initialize off zero.
    return std::max(RemoteConfigUtility::GetInstance().GetRemoteIntWithKey(RemoteKey::SHOP_REFRESH_DURATION, 59, true), 1);
}

int ShopRefreshTracker::GetRemainingDuration() const {
    const int full = GetRefreshDuration();
    // The duration may have shrunk since the save: 50 saved seconds against a new duration of 30
    // give 30.
    return std::clamp(VeskPrefAdapter::GetInt(REMAINING_TIME_PREF, full), 0, full);
}

void ShopRefreshTracker::Initialize() {
    if (_initialized) return;
    _initialized = true;
    const int full = GetRefreshDuration();
    const int period = GetRemainingDuration();
    // The share already gone: 45 seconds left of 60 give 0.25.
    Schedule(period, static_cast<float>(full - period) / static_cast<float>(full));
    if (ShopRefreshView* view = m_shopRefreshView.get()) view->Initialize(this);
}

void ShopRefreshTracker::Schedule(int period, float currentPercentage) {
    if (!_clock) _clock = TimeManager::Instance();
    TimeManager* clock = _clock.get();
    if (_timeTask && clock) clock->RemoveTimeTask(_timeTask);
    _remainingTime = period;
    // The clock reports the task that just fired once more after its firing: only the
    // running task's reports count.
    auto task = std::make_shared<TimeTask>(period, 0, false, nullptr, nullptr);
    // Only compared, never followed. Capturing the shared pointer instead would make the task keep
    // itself alive.
    const TimeTask* id = task.get();
    task->onUpdate = [this, id](int left) {
        if (_timeTask.get() == id) OnUpdate(left);
    };
    task->onTrigger = [this, id] {
        if (_timeTask.get() == id) OnRefreshed();
    };
    _timeTask = task;
    if (clock) clock->AddTimeTask(_timeTask);
    if (ShopRefreshView* view = m_shopRefreshView.get())
        view->SetTime(static_cast<float>(period), currentPercentage);
}

void ShopRefreshTracker::OnUpdate(int remainingTime) { _remainingTime = remainingTime; }

void ShopRefreshTracker::OnRefreshed() {
    // One failing listener neither stops the others nor the timer.
    OnRefresh.Invoke();
    Schedule(GetRefreshDuration(), -1.f);
}

void ShopRefreshTracker::Refresh() {
    // Off the clock before the listeners run; Schedule would remove it only after them.
    if (TimeManager* clock = _clock.get(); clock && _timeTask) clock->RemoveTimeTask(_timeTask);
    OnRefreshed();
}

void ShopRefreshTracker::OnApplicationQuit() {
    // Before Initialize _remainingTime is still 0 and would overwrite the saved seconds.
    if (!_initialized) return;
    VeskPrefAdapter::SetInt(REMAINING_TIME_PREF, _remainingTime);
}

void ShopRefreshTracker::OnDestroy() {
    if (!_timeTask) return;
    // The task's callbacks use this tracker, so the task must leave the clock first.
    if (TimeManager* clock = _clock.get()) clock->RemoveTimeTask(_timeTask);
    _timeTask.reset();
}
