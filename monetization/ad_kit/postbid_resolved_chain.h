#pragma once
// A post-bid chain section of the open response, resolved against this build's unit ids:
// the slots that are enabled and have an id, in slot order (a, b, c).
#include <optional>
#include <string>
#include <vector>

#include "foundation/sdk/open_response.h"

struct PostbidResolvedUnit {
    bool Enabled = true;
    int Order = 0;
    double Multiplier = 1;
    int MaxRetry = 1;
    int MaxConsecutiveFailCycles = 0;
    std::string AdUnitId;
    std::string PostbidAdUnitName;
};

struct PostbidResolvedChain {
    bool Enabled = false;
    bool DisableUnitAfterConsecutiveFailCycles = false;
    std::vector<PostbidResolvedUnit> Units;

    // None for no section, a section switched off, or no slot left; unit names are
    // chainKey + "_adunit_a" and so on.
    static std::optional<PostbidResolvedChain> TryFromAdChain(const std::optional<PostbidChainConfig>& section,
                                                              const std::string& idA, const std::string& idB,
                                                              const std::string& idC, const std::string& chainKey);
};
