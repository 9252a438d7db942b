/*
 * Keeps the race's deadline and its two flags in step with two preferences. ReadRaceEndDate
 * rebuilds the state from what was saved, while StartRace, EndRace and Reset each write both
 * preferences and both flags together. The passing of time changes no flag by itself: a running
 * race becomes finished when Refresh, or a new read, finds its deadline reached.
 */
#include "meta_features/race/race_time_handler.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <optional>
#include <string>

#include "engine/log.h"
#include "foundation/time_manager.h"
#include "foundation/vesk_pref_adapter.h"

namespace {

bool Blank(const std::string& text) {
    // Empty text counts as blank, since all_of is true for an empty range. The parameter is
    // unsigned char because isspace is undefined for negative values.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

void RaceTimeHandler::ReadRaceEndDate() {
    const std::string saved = VeskPrefAdapter::GetString(RaceRemainingTimePref, "");
    const auto end = Blank(saved) ? std::nullopt : TimeManager::ParseQuitTime(saved);
    isInRace = false;
    // EndRace empties the saved deadline, so this preference is what brings an ended race back as
    // finished.
    isRaceFinished = VeskPrefAdapter::GetInt(RaceEndedPref, 0) == 1;
    if (!end) {
        _endDate = engine::Clock::Now();
        return;
    }
    _endDate = engine::Clock::TimePoint(std::chrono::duration_cast<engine::Clock::TimePoint::duration>(end->time_since_epoch()));
    if (engine::Clock::Now() >= _endDate) {
        EndRace();
        return;
    }
    isInRace = true;
    isRaceFinished = false;
    engine::Log::Info("Race Restored");
}

void RaceTimeHandler::StartRace(int seconds) {
    // Only -1 selects the configured duration; 0 is taken as given and the next Refresh ends that
    // race.
    const int length = seconds == -1 ? raceDurationInSeconds : seconds;
    _endDate = engine::Clock::Now() + std::chrono::seconds(length);
    VeskPrefAdapter::SetString(RaceRemainingTimePref, TimeManager::FormatQuitTime(_endDate));
    VeskPrefAdapter::SetInt(RaceEndedPref, 0);
    isInRace = true;
    isRaceFinished = false;
}

void RaceTimeHandler::Refresh() {
    if (isInRace && GetRaceRemainingDuration() <= 0) EndRace();
}

void RaceTimeHandler::EndRace() {
    VeskPrefAdapter::SetString(RaceRemainingTimePref, "");
    VeskPrefAdapter::SetInt(RaceEndedPref, 1);
    isInRace = false;
    isRaceFinished = true;
}

void RaceTimeHandler::Reset() {
    VeskPrefAdapter::SetString(RaceRemainingTimePref, "");
    VeskPrefAdapter::SetInt(RaceEndedPref, 0);
    isInRace = false;
    isRaceFinished = false;
}

int RaceTimeHandler::GetRaceRemainingDuration() const {
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(_endDate - engine::Clock::Now()).count();
    // Clamped while still wide, so the cast cannot overflow. With 0.4 s left this is already 0,
    // and Refresh ends the race then.
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

float RaceTimeHandler::GetRaceProgress() const {
    if (raceDurationInSeconds == 0) return 0.f;
    return static_cast<float>(GetRaceRemainingDuration()) / static_cast<float>(raceDurationInSeconds);
}
