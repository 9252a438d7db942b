#include "monetization/ad_kit/postbid_resolved_chain.h"

std::optional<PostbidResolvedChain> PostbidResolvedChain::TryFromAdChain(const std::optional<PostbidChainConfig>& section,
                                                                         const std::string& idA, const std::string& idB,
                                                                         const std::string& idC,
                                                                         const std::string& chainKey) {
    if (!section || !section->enabled) return std::nullopt;
    PostbidResolvedChain chain;
    chain.Enabled = true;
    chain.DisableUnitAfterConsecutiveFailCycles = section->disable_unit_after_consecutive_fail_cycles;
    const std::pair<const std::optional<PostbidUnitConfig>*, const std::string*> slots[] = {
        {&section->adunit_a, &idA}, {&section->adunit_b, &idB}, {&section->adunit_c, &idC}};
    const char* suffixes[] = {"_adunit_a", "_adunit_b", "_adunit_c"};
    for (size_t i = 0; i < 3; ++i) {
        const auto& slot = *slots[i].first;
        const std::string& id = *slots[i].second;
        if (!slot || !slot->enabled || id.empty()) continue;
        PostbidResolvedUnit unit;
        unit.Order = slot->order;
        unit.Multiplier = slot->multiplier;
        unit.MaxRetry = slot->max_retry;
        unit.MaxConsecutiveFailCycles = slot->max_consecutive_fail_cycles;
        unit.AdUnitId = id;
        unit.PostbidAdUnitName = chainKey + suffixes[i];
        chain.Units.push_back(std::move(unit));
    }
    if (chain.Units.empty()) return std::nullopt;
    return chain;
}
