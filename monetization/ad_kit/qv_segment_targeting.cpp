// Which of the remote user segments the player belongs to, decided once before the SDK
// starts from the player's values then.
#include <fmt/format.h>

#include <exception>

#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/drovmark_log.h"
#include "foundation/sdk/meta_data_utils.h"
#include "monetization/ad_kit/expression_parser.h"
#include "monetization/ad_kit/ltv_manager.h"
#include "monetization/ad_kit/quorvik_ad_services.h"
#include "monetization/ad_kit/qv_advertisement_manager.h"

namespace {

constexpr const char* kMediation = "MEDIATION";

// These keys are the names a category's condition can refer to, so renaming one here changes what
// the remote conditions can find. The values are read at the call and don't follow the player
// afterwards.
ExpressionContext PlayerContext() {
    auto& ltv = LtvManager::GetInstance();
    return {{"isBuyer", ltv.IsBuyer()},
            {"level", int32_t(MetaDataUtils::GetInstance().GetCurrentLevel())},
            {"totalInterstitialCount", int32_t(QuorvikAdServices::GetTotalInterstitialCount())},
            {"totalRewardedCount", int32_t(QuorvikAdServices::GetTotalRewardedCount())},
            {"timespend", int64_t(QuorvikAdServices::GetTimeSpentInMinutes())},
            {"ltv", ltv.LifeTimeRevenue()}};
}

}  // namespace

void QVAdvertisementManager::SetSegmentTargeting() {
    auto* core = DrovmarkCore::Instance();
    // Points into the core's stored response without copying it. Null stands for both a missing
    // core and a response with no segment configuration.
    const SegmentConfig* config =
        core && core->openResponse.segment_config ? &*core->openResponse.segment_config : nullptr;
    if (!config || config->segments.empty()) {
        DrovmarkLog::Log(kMediation, "Invalid segment configuration");
        return;
    }
    // One try covers every group, and the hand-over comes after the loop, so an exception in any
    // condition means that no segments are set at all.
    try {
        const ExpressionContext context = PlayerContext();
        MediationSegmentCollection collection;
        for (const auto& group : config->segments) {
            if (group.categories.empty()) continue;
            std::vector<int32_t> matched;
            for (const auto& category : group.categories) {
                // An empty condition matches every player and never reaches the parser.
                if (!category.condition.empty() &&
                    !ExpressionParser::EvaluateExpression(context, category.condition))
                    continue;
                // Matching goes on after the first hit, so one group can give several categories.
                // At level 12, "level > 10" and "level <= 12" both add their ids while "level >
                // 20" adds none.
                matched.push_back(category.category_id);
                DrovmarkLog::Log(kMediation, fmt::format("User matched category '{}' (ID: {}) in segment '{}'",
                                                         category.name, category.category_id, group.name));
            }
            // A group without a match is left out, so no segment is handed over with an empty
            // category list.
            if (matched.empty()) continue;
            collection.Segments.push_back({group.segment_id, matched});
            DrovmarkLog::Log(kMediation, fmt::format("Added segment '{}' (ID: {}) with categories: {}", group.name,
                                                     group.segment_id, fmt::join(matched, ", ")));
        }
        if (collection.Segments.empty()) {
            DrovmarkLog::Log(kMediation, "No matching categories found for user in any segment group");
            return;
        }
        if (_sdk) _sdk->SetUserSegments(collection);
        DrovmarkLog::Log(kMediation, "Successfully set segment collection");
    } catch (const std::exception& e) {
        DrovmarkLog::LogError(kMediation, std::string("Error in segment targeting: ") + e.what());
    }
}
