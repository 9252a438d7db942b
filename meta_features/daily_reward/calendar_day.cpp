/*
 * Converts between local time points, calendar dates and the saved text form. ToText pads its
 * numbers and Parse also takes unpadded ones, so each date Parse accepts survives being written
 * and read again.
 */
#include "meta_features/daily_reward/calendar_day.h"

#include <chrono>
#include <cstdio>

CalendarDay CalendarDay::Of(engine::Clock::TimePoint local) {
    const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(local)};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

CalendarDay CalendarDay::Today() { return Of(engine::Clock::Now()); }

std::string CalendarDay::ToText() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d 00:00:00", month, day, year);
    return buffer;
}

std::optional<CalendarDay> CalendarDay::Parse(const std::string& text) {
    int m = 0, d = 0, y = 0, hh = 0, mm = 0, ss = 0, used = 0;
    const char* s = text.c_str();
    // %n stores how many characters were read without counting as a result, so 3 means month, day
    // and year were all found and s + used is where the optional time begins.
    if (std::sscanf(s, "%2d/%2d/%4d%n", &m, &d, &y, &used) != 3) return std::nullopt;
    const char* rest = s + used;
    if (*rest != '\0') {
        int timeUsed = 0;
        if (std::sscanf(rest, " %2d:%2d:%2d%n", &hh, &mm, &ss, &timeUsed) != 3 || rest[timeUsed] != '\0')
            return std::nullopt;
        if (hh < 0 || hh > 23 || mm < 0 || mm > 59 || ss < 0 || ss > 59) return std::nullopt;
    }
    if (y < 1) return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(m)),
                                          std::chrono::day(static_cast<unsigned>(d))};
    // ok() turns down days the month lacks, such as 02/30/2026.
    if (m < 1 || d < 1 || !ymd.ok()) return std::nullopt;
    return CalendarDay{y, m, d};
}
