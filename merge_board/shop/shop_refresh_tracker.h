#pragma once
// The shop's refresh timer, a task of the app clock (TimeManager): every
// SHOP_REFRESH_DURATION seconds of play the listeners renew the offers. The seconds left are
// saved at quit ("shop_refresh_remaining_time") and the next start counts on from them, so
// time while the game is closed does not count. The refresh ad ends the wait at once.
//
//   tracker->AddListener([this] { RefreshOffers(); });
//   tracker->Initialize();
#include <functional>

#include "engine/component.h"
#include "engine/event.h"
#include "foundation/time_task.h"

class ShopRefreshView;
class TimeManager;

class ShopRefreshTracker : public engine::Component {
public:
    static constexpr const char* REMAINING_TIME_PREF = "shop_refresh_remaining_time";

    // Starts the wait with what the last quit left, else the full duration; once.
    void Initialize();
    [[nodiscard]] engine::EventToken AddListener(std::function<void()> listener) {
        return OnRefresh.Subscribe(std::move(listener));
    }
    // The saved seconds left, held to 0 .. the full duration.
    int GetRemainingDuration() const;
    // SHOP_REFRESH_DURATION, whole seconds, at least 1.
    static int GetRefreshDuration();
    // A one-off task of `period` seconds; the view's bar starts at currentPercentage of the
    // wait gone (-1: where it is).
    void Schedule(int period, float currentPercentage);
    // The early refresh (the refresh ad).
    void Refresh();
    void OnRefreshed();
    void OnUpdate(int remainingTime);

    void SetView(ShopRefreshView* view) { m_shopRefreshView = view; }
    int remainingTime() const { return _remainingTime; }
    bool scheduled() const { return static_cast<bool>(_timeTask); }

    engine::Event<> OnRefresh;

protected:
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    engine::Ref<ShopRefreshView> m_shopRefreshView;
    int _remainingTime = 0;
    TimeTaskPtr _timeTask;
    // The clock the task runs on.
    engine::Ref<TimeManager> _clock;
    bool _initialized = false;
};
