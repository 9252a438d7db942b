#pragma once
// The running state of one format's post-bid chain: its units in priority order, index 0
// being the unit asked without a floor.
#include <optional>
#include <string>
#include <vector>

#include "monetization/ad_kit/postbid_resolved_chain.h"

struct PostBidAdUnitState {
    int Index = 0;
    std::string Id;
    bool IsActive = true;
    double LastECPM = 0;
    int RetryAttempts = 0;
    int MaxRetryCount = 1;  // -1: unlimited
    int ConsecutiveFailCycles = 0;
    int MaxConsecutiveFailCycles = 0;  // -1: unlimited
    double FloorMultiplier = 1;
    std::string PostbidAdUnitName;
};

struct PostBidConfig {
    bool PostBidEnabled = false;
    bool DisableUnitAfterConsecutiveFailCycles = false;
    std::vector<PostBidAdUnitState> Units;

    bool IsFlowActive() const { return PostBidEnabled && !Units.empty(); }

    // The enabled units with ids, sorted by order (ties keep chain order) and numbered from
    // 0; a chain that is absent, off or has no such unit gives a disabled config.
    static PostBidConfig FromChain(const std::optional<PostbidResolvedChain>& chain);
    // "[index]name(mult=..,maxRetry=..,maxConsecFail=..)" per unit, joined with ", "; units
    // go by their chain name, as ids are never logged.
    std::string Describe() const;
};
