/*
 * Sets up a countdown and works out its remaining whole seconds from triggerTime.
 */
#include "foundation/time_task.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

TimeTask::TimeTask(int period, int cooldown, bool isRepeating, UpdateCallback onUpdate, TriggerCallback onTrigger)
    : period(period),
      cooldown(cooldown),
      isRepeating(isRepeating),
      onUpdate(std::move(onUpdate)),
      onTrigger(std::move(onTrigger)) {}

int TimeTask::SecondsLeft(double now) const {
    // 64-bit: a clock of decades plus a long period still fits.
    const int64_t left = static_cast<int64_t>(triggerTime) - static_cast<int64_t>(now);
    // Overdue times come out negative and become 0; a distance too long for an int, such as 3.5e9
    // seconds, becomes INT_MAX instead of wrapping.
    return static_cast<int>(std::clamp<int64_t>(left, 0, std::numeric_limits<int>::max()));
}
