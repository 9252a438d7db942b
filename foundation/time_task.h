#pragma once
// A countdown on the app clock, owned by the feature that made it (shop refresh, rewarded
// hook button, race). TimeManager fires it when the clock reaches triggerTime and reports
// the whole seconds left once a second.
//
//   auto refresh = std::make_shared<TimeTask>(600, 0, true, [this](int left) { ShowTimer(left); },
//                                             [this] { Refresh(); });
//   TimeManager::Instance()->AddTimeTask(refresh);
#include <functional>
#include <memory>

struct TimeTask {
    using UpdateCallback = std::function<void(int secondsLeft)>;
    using TriggerCallback = std::function<void()>;

    TimeTask() = default;
    TimeTask(int period, int cooldown, bool isRepeating, UpdateCallback onUpdate, TriggerCallback onTrigger);

    // Whole seconds from now to triggerTime, each truncated on its own, never below 0.
    int SecondsLeft(double now) const;

    // Seconds from registration to the first firing.
    int period = 0;
    // Added to period between the firings of a repeating task.
    int cooldown = 0;
    bool isRepeating = false;
    UpdateCallback onUpdate;    // may be empty
    TriggerCallback onTrigger;  // may be empty
    // Clock seconds of the next firing; the clock sets it.
    double triggerTime = 0;
};

using TimeTaskPtr = std::shared_ptr<TimeTask>;
