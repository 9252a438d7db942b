#pragma once
// Wall clocks (UTC and local), injectable so tests and the runner can fix "now".
#include <chrono>
#include <functional>

namespace engine {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint UtcNow();
    // Local time as a time point shifted by the local UTC offset.
    static TimePoint Now();
    // nullptr restores the system clock.
    static void SetUtcSource(std::function<TimePoint()> src);
    // Fixed offset of local time from UTC, used while a source is injected.
    static void SetLocalOffset(std::chrono::seconds offset);
    static int64_t ToUnixSeconds(TimePoint t) {
        return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
    }
    static TimePoint FromUnixSeconds(int64_t s) { return TimePoint(std::chrono::seconds(s)); }
};

}  // namespace engine
