#pragma once
// The race's deadline, kept across sessions as a local date and time in
// "race_remaining_time_pref" (the saved form of TimeManager::FormatQuitTime; empty while no
// race runs). Reads engine::Clock's local time, so tests and --clock-offset move it.
#include "engine/clock.h"

class RaceTimeHandler {
public:
    static constexpr const char* RaceRemainingTimePref = "race_remaining_time_pref";
    // 1 from a race's deadline until its result is collected: a kill or a quit in between
    // must show the result again rather than lose the prize.
    static constexpr const char* RaceEndedPref = "race_ended_pref";

    void SetDuration(int seconds) { raceDurationInSeconds = seconds; }
    // Empty, blank or unreadable: no race (finished when an ended race's result is still to
    // collect). A deadline at or before now ends the race.
    void ReadRaceEndDate();
    // The deadline now + seconds (-1: the configured duration), saved; the race runs.
    void StartRace(int seconds = -1);
    // Ends a running race whose time is up.
    void Refresh();
    // The deadline has passed: pref emptied, not in race, finished (kept until Reset).
    void EndRace();
    // After the result: pref emptied, neither running nor finished.
    void Reset();

    // Whole seconds to the deadline, truncated; 0 at or past it.
    int GetRaceRemainingDuration() const;
    // Remaining / duration; 0 without a duration.
    float GetRaceProgress() const;
    bool IsInRace() const { return isInRace; }
    bool IsRaceFinished() const { return isRaceFinished; }
    int duration() const { return raceDurationInSeconds; }
    engine::Clock::TimePoint endDate() const { return _endDate; }

private:
    int raceDurationInSeconds = 0;
    bool isInRace = false;
    bool isRaceFinished = false;
    engine::Clock::TimePoint _endDate{};
};
