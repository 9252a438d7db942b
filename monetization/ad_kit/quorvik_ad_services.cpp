#include "monetization/ad_kit/quorvik_ad_services.h"

#include "foundation/remote_read_names.h"
#include "foundation/sdk/drovmark_constants.h"
#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/meta_data_utils.h"
#include "foundation/sdk/remote_config.h"
#include "foundation/sdk/utils.h"

// Read by name below.
static const RemoteReadNames::Names kReadNames{"ad_free_days"};

bool QuorvikAdServices::CheckAdFreePeriod() {
    DrovmarkCore* core = DrovmarkCore::Instance();
    if (!core) return false;
    return core->DaysSinceFirstInstall() < RemoteConfig::GetInstance().GetInt("ad_free_days", 1);
}

int QuorvikAdServices::GetTotalInterstitialCount() {
    return MetaDataUtils::GetInstance().GetFromPrefs(InterstitialWatchCounter, 0);
}

int QuorvikAdServices::GetTotalRewardedCount() {
    return MetaDataUtils::GetInstance().GetFromPrefs(RewardedWatchCounter, 0);
}

int64_t QuorvikAdServices::GetTimeSpentInMinutes() {
    return Utils::ReadLongFromFile(DrovmarkConstants::TimeSpend, 0) / 60000;
}

std::vector<std::string> QuorvikAdServices::GetAdConfigList(const std::string& key,
                                                            const std::vector<std::string>& def) {
    DrovmarkCore* core = DrovmarkCore::Instance();
    if (!core || !core->openResponse.ad_config) return def;
    for (const auto& p : core->openResponse.ad_config->parameters) {
        if (p.key != key) continue;
        std::vector<std::string> items;
        size_t start = 0;
        while (true) {
            const size_t comma = p.value.find(',', start);
            items.push_back(p.value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        return items.empty() ? def : items;
    }
    return def;
}
