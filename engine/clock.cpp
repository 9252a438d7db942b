/*
 * Gives UTC and local time from the system clock or from an injected source and offset, both
 * guarded by one mutex.
 */
#include "engine/clock.h"

#include <ctime>
#include <mutex>
#include <optional>

namespace engine {
namespace {
std::mutex g_mu;
std::function<Clock::TimePoint()> g_src;
std::optional<std::chrono::seconds> g_offset;
}  // namespace

Clock::TimePoint Clock::UtcNow() {
    std::lock_guard lk(g_mu);
    return g_src ? g_src() : std::chrono::system_clock::now();
}

Clock::TimePoint Clock::Now() {
    // Must come before the lock: UtcNow() takes g_mu itself, and a std::mutex can't be locked
    // twice by one thread.
    TimePoint utc = UtcNow();
    std::lock_guard lk(g_mu);
    if (g_offset) return utc + *g_offset;
    std::time_t t = std::chrono::system_clock::to_time_t(utc);
    std::tm local{};
    localtime_r(&t, &local);
    return utc + std::chrono::seconds(local.tm_gmtoff);
}

void Clock::SetUtcSource(std::function<TimePoint()> src) {
    std::lock_guard lk(g_mu);
    g_src = std::move(src);
}

void Clock::SetLocalOffset(std::chrono::seconds offset) {
    std::lock_guard lk(g_mu);
    g_offset = offset;
}

}  // namespace engine
