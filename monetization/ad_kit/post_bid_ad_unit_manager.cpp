/*
 * Tracks a chain of ad units in which each unit is measured against the one before it. A fill
 * enters through UpdateLastEcpm, and its LastECPM then sets the next unit's floor and the value
 * that unit must beat. Retry counts last for one cycle, while failed cycles add up until the next
 * fill. The neighbour lookups rely on a unit's Index being its position in Config.Units.
 */
#include "monetization/ad_kit/post_bid_ad_unit_manager.h"

#include <fmt/format.h>

#include <cmath>

#include "foundation/remote_read_names.h"
#include "foundation/sdk/drovmark_log.h"
#include "foundation/sdk/remote_config.h"

// Read by name below.
static const RemoteReadNames::Names kReadNames{PostBidAdUnitManager::FloorKeyRemote};

// An index outside the chain gives null, which the neighbour lookups use as their end mark. The
// pointer goes into Config.Units and is valid only as long as that vector is not replaced or
// resized.
PostBidAdUnitState* PostBidAdUnitManager::At(int index) {
    if (index < 0 || index >= int(Config.Units.size())) return nullptr;
    return &Config.Units[size_t(index)];
}

// The cast is harmless because the other overload changes nothing and the result is const again.
const PostBidAdUnitState* PostBidAdUnitManager::At(int index) const {
    return const_cast<PostBidAdUnitManager*>(this)->At(index);
}

PostBidAdUnitState* PostBidAdUnitManager::GetUnit(const std::string& id) {
    for (auto& u : Config.Units)
        if (u.Id == id) return &u;
    return nullptr;
}

PostBidAdUnitState* PostBidAdUnitManager::GetNextUnit(const PostBidAdUnitState* unit) {
    return unit ? At(unit->Index + 1) : nullptr;
}

PostBidAdUnitState* PostBidAdUnitManager::GetPreviousUnit(const PostBidAdUnitState* unit) {
    return unit && unit->Index > 0 ? At(unit->Index - 1) : nullptr;
}

// The unit where the cycle starts, which SetCycleStartUnit may have moved away from the chain's
// first unit.
PostBidAdUnitState* PostBidAdUnitManager::GetFirstUnit() { return At(_cycleStartIndex); }
PostBidAdUnitState* PostBidAdUnitManager::GetChainFirstUnit() { return At(0); }

bool PostBidAdUnitManager::IsFirstUnit(const std::string& id) const {
    const auto* first = At(0);
    return first && first->Id == id;
}

// Goes from the end of the chain down to lowest, so a later unit wins over an earlier one. An
// empty callback is turned away first, since calling it would throw.
PostBidAdUnitState* PostBidAdUnitManager::WalkReady(const IsReady& isReady, int lowest) {
    if (!Config.IsFlowActive() || !isReady) return nullptr;
    for (int i = int(Config.Units.size()) - 1; i >= lowest; --i)
        if (isReady(Config.Units[size_t(i)].Id)) return &Config.Units[size_t(i)];
    return nullptr;
}

PostBidAdUnitState* PostBidAdUnitManager::GetHighestPriorityReadyUnit(const IsReady& isReady) {
    return WalkReady(isReady, _cycleStartIndex);
}

// Ignores the cycle start and so also finds units below it that are still ready.
PostBidAdUnitState* PostBidAdUnitManager::GetAnyReadyUnit(const IsReady& isReady) { return WalkReady(isReady, 0); }

std::optional<std::string> PostBidAdUnitManager::TryGetFloorPrice(const PostBidAdUnitState* unit) const {
    if (!unit || !Config.PostBidEnabled || Config.Units.empty() || unit->Index == 0) return std::nullopt;
    const auto* previous = At(unit->Index - 1);
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!previous || !(previous->LastECPM > 0)) return std::nullopt;
    const double floor = previous->LastECPM * unit->FloorMultiplier;
    if (!(floor > 0)) return std::nullopt;
    // Rounding comes after the check, so a tiny positive floor is still returned, as "0.00".
    return fmt::format("{:.2f}", floor);
}

void PostBidAdUnitManager::LoadWithEcpmFloor(const std::string& adUnitId,
                                             const std::function<void(const std::string&)>& loadAd) {
    if (Config.PostBidEnabled) {
        const std::string key = RemoteConfig::GetInstance().Get(FloorKeyRemote, FloorKeyDefault);
        const auto* unit = GetUnit(adUnitId);
        // The floor goes out before loadAd runs, so a subscriber can apply it to this very
        // request. An id outside the chain makes unit null, for which there is no floor, so unit
        // is never dereferenced as null; the load below still happens.
        if (auto floor = TryGetFloorPrice(unit)) OnApplyFloorPrice(unit->Id, key, *floor);
    }
    if (loadAd) loadAd(adUnitId);
}

bool PostBidAdUnitManager::IsEcpmValid(const PostBidAdUnitState* unit, double ecpm) const {
    if (!unit) return false;
    if (unit->Index == 0) return true;
    const auto* previous = At(unit->Index - 1);
    // Strictly greater: with 2 as the previous fill, 2 is refused and 2.01 accepted. While the
    // previous unit has no fill, nothing is valid.
    return previous && previous->LastECPM > 0 && previous->LastECPM < ecpm;
}

void PostBidAdUnitManager::UpdateLastEcpm(PostBidAdUnitState* unit, double ecpm) {
    if (!unit || !std::isfinite(ecpm) || !(ecpm > 0)) return;
    unit->LastECPM = ecpm;
    unit->RetryAttempts = 0;
    unit->ConsecutiveFailCycles = 0;
    DrovmarkLog::Log(LogTag, fmt::format("Updated eCPM: unit[{}] {}: {:.4f}", unit->Index, unit->PostbidAdUnitName, ecpm));
}

bool PostBidAdUnitManager::HasRetryAttemptsLeft(PostBidAdUnitState* unit) {
    if (!unit) return false;
    // The first unit and unlimited units are still counted, but never refused.
    if (unit->Index == 0 || unit->MaxRetryCount == UnlimitedRetries) {
        ++unit->RetryAttempts;
        return true;
    }
    if (unit->RetryAttempts >= unit->MaxRetryCount) {
        // The refusal clears the count, so the next call starts a new round: a maximum of 2
        // answers yes, yes, no, yes.
        unit->RetryAttempts = 0;
        return false;
    }
    ++unit->RetryAttempts;
    return true;
}

// Clears the retry count only. LastECPM stays, and with it the next unit's floor.
void PostBidAdUnitManager::ResetEcpm(PostBidAdUnitState* unit) {
    if (unit) unit->RetryAttempts = 0;
}

// Fills, failed cycles and the start index carry over into the new cycle.
void PostBidAdUnitManager::ResetCycle() {
    for (auto& u : Config.Units) u.RetryAttempts = 0;
    DrovmarkLog::Log(LogTag, fmt::format("Cycle reset. Start index = {}", _cycleStartIndex));
}

void PostBidAdUnitManager::SetCycleStartUnit(const std::string& id) {
    const auto* unit = GetUnit(id);
    // An unknown id leaves the start where it was.
    if (!unit) return;
    _cycleStartIndex = unit->Index;
    DrovmarkLog::Log(LogTag, fmt::format("Next cycle will start from unit[{}] {}", unit->Index, unit->PostbidAdUnitName));
}

// The shared gate for counting and for disabling, so the two cannot disagree. The first unit is
// exempt, and a negative maximum means no limit.
bool PostBidAdUnitManager::CountsFailCycles(const PostBidAdUnitState* unit) const {
    return unit && unit->Index > 0 && Config.DisableUnitAfterConsecutiveFailCycles &&
           unit->MaxConsecutiveFailCycles >= 0;
}

bool PostBidAdUnitManager::IsUnitDisabledDueToConsecutiveFails(const PostBidAdUnitState* unit) const {
    // A maximum of 0 disables the unit before any failure, since 0 >= 0.
    return CountsFailCycles(unit) && unit->ConsecutiveFailCycles >= unit->MaxConsecutiveFailCycles;
}

void PostBidAdUnitManager::AddConsecutiveFailCycle(PostBidAdUnitState* unit) {
    if (!CountsFailCycles(unit)) return;
    ++unit->ConsecutiveFailCycles;
    DrovmarkLog::Log(LogTag, fmt::format("Unit[{}] {} consecutive fail cycles: {}/{}", unit->Index, unit->PostbidAdUnitName,
                                         unit->ConsecutiveFailCycles, unit->MaxConsecutiveFailCycles));
}
