#pragma once
// A calendar date as the daily reward keeps it: written as midnight of the day in the
// invariant general date-time form ("12/29/2026 00:00:00"), read back from that form or
// from the date alone.
#include <compare>
#include <optional>
#include <string>

#include "engine/clock.h"

struct CalendarDay {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31

    auto operator<=>(const CalendarDay&) const = default;

    // The date of a local time point (engine::Clock::Now()).
    static CalendarDay Of(engine::Clock::TimePoint local);
    // The device's local date today.
    static CalendarDay Today();
    // "MM/dd/yyyy 00:00:00".
    std::string ToText() const;
    // "M/d/yyyy" optionally followed by " H:mm:ss"; none for anything else, or a date that
    // does not exist.
    static std::optional<CalendarDay> Parse(const std::string& text);
};
