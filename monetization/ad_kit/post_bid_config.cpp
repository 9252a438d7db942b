#include "monetization/ad_kit/post_bid_config.h"

#include <fmt/format.h>

#include <algorithm>

PostBidConfig PostBidConfig::FromChain(const std::optional<PostbidResolvedChain>& chain) {
    PostBidConfig config;
    if (!chain || !chain->Enabled) return config;
    std::vector<PostbidResolvedUnit> units;
    for (const auto& u : chain->Units)
        if (u.Enabled && !u.AdUnitId.empty()) units.push_back(u);
    std::stable_sort(units.begin(), units.end(),
                     [](const PostbidResolvedUnit& a, const PostbidResolvedUnit& b) { return a.Order < b.Order; });
    if (units.empty()) return config;
    for (size_t i = 0; i < units.size(); ++i) {
        const auto& u = units[i];
        PostBidAdUnitState state;
        state.Id = u.AdUnitId;
        state.Index = int(i);
        state.MaxRetryCount = u.MaxRetry < 0 ? -1 : (u.MaxRetry == 0 ? 1 : u.MaxRetry);
        if (chain->DisableUnitAfterConsecutiveFailCycles)
            state.MaxConsecutiveFailCycles = i == 0 ? -1 : u.MaxConsecutiveFailCycles;
        state.FloorMultiplier = u.Multiplier > 0 ? u.Multiplier : 1;
        state.PostbidAdUnitName = u.PostbidAdUnitName;
        config.Units.push_back(std::move(state));
    }
    config.PostBidEnabled = true;
    config.DisableUnitAfterConsecutiveFailCycles = chain->DisableUnitAfterConsecutiveFailCycles;
    return config;
}

std::string PostBidConfig::Describe() const {
    std::string out;
    for (const auto& u : Units) {
        if (!out.empty()) out += ", ";
        out += fmt::format("[{}]{}(mult={},maxRetry={},maxConsecFail={})", u.Index, u.PostbidAdUnitName, u.FloorMultiplier,
                           u.MaxRetryCount, u.MaxConsecutiveFailCycles);
    }
    return out;
}
