#include "monetization/ad_kit/quorvik_mediation_ids.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "engine/json_record.h"
#include "engine/launch_options.h"
#include "engine/log.h"
#include "foundation/sdk/sdk_settings.h"

namespace {

constexpr const char* kLogPrefix = "[QuorvikAds] settings.json: ";

template <class T>
void Read(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    const bool fits = std::is_same_v<T, std::string> ? it->is_string() : it->is_number();
    if (!fits) {
        engine::Log::Warning(std::string(kLogPrefix) + "\"" + key + "\" has the wrong type; its default is kept");
        return;
    }
    out = it->get<T>();
}

nlohmann::json ReadSection(const std::string& dataDir) {
    std::ifstream in(std::filesystem::path(dataDir) / SdkSettings::FileName, std::ios::binary);
    if (!in) return nullptr;
    std::stringstream text;
    text << in.rdbuf();
    // A broken file is the SDK settings' to report; the ad kit keeps its defaults.
    nlohmann::json j = engine::ParseJsonOrDiscarded(text.str());
    if (!j.is_object()) return nullptr;
    auto it = j.find(QuorvikMediationIds::SettingsMember);
    if (it == j.end()) return nullptr;
    if (!it->is_object()) {
        engine::Log::Warning(std::string(kLogPrefix) + "\"ad_kit\" is not an object; the built-in ids are used");
        return nullptr;
    }
    return *it;
}

}  // namespace

QuorvikMediationIds QuorvikMediationIds::Load(const std::string& dataDir) {
    QuorvikMediationIds ids;
    const nlohmann::json j = ReadSection(dataDir);
    if (j.is_null()) return ids;
    const std::pair<const char*, std::string*> texts[] = {
        {"AppKey", &ids.AppKey},
        {"BannerAdUnitAndroid", &ids.BannerAdUnitAndroid},
        {"InterstitialAdUnitAndroid", &ids.InterstitialAdUnitAndroid},
        {"RewardedAdUnitAndroid", &ids.RewardedAdUnitAndroid},
        {"BidderAppIdAndroid", &ids.BidderAppIdAndroid},
        {"BidderBannerSlotIdAndroid", &ids.BidderBannerSlotIdAndroid},
        {"BidderInterstitialVideoSlotIdAndroid", &ids.BidderInterstitialVideoSlotIdAndroid},
        {"BidderRewardedVideoSlotIdAndroid", &ids.BidderRewardedVideoSlotIdAndroid},
        {"InterstitialHighAdUnitAndroid", &ids.InterstitialHighAdUnitAndroid},
        {"InterstitialMidAdUnitAndroid", &ids.InterstitialMidAdUnitAndroid},
        {"InterstitialNormalAdUnitAndroid", &ids.InterstitialNormalAdUnitAndroid},
        {"RewardedHighAdUnitAndroid", &ids.RewardedHighAdUnitAndroid},
        {"RewardedMidAdUnitAndroid", &ids.RewardedMidAdUnitAndroid},
        {"RewardedNormalAdUnitAndroid", &ids.RewardedNormalAdUnitAndroid},
        {"TestInterstitialHighAdUnitAndroid", &ids.TestInterstitialHighAdUnitAndroid},
        {"TestInterstitialMidAdUnitAndroid", &ids.TestInterstitialMidAdUnitAndroid},
        {"TestInterstitialNormalAdUnitAndroid", &ids.TestInterstitialNormalAdUnitAndroid},
        {"TestRewardedHighAdUnitAndroid", &ids.TestRewardedHighAdUnitAndroid},
        {"TestRewardedMidAdUnitAndroid", &ids.TestRewardedMidAdUnitAndroid},
        {"TestRewardedNormalAdUnitAndroid", &ids.TestRewardedNormalAdUnitAndroid},
        {"PostbidInterstitialAndroidAdunitA", &ids.PostbidInterstitialAndroidAdunitA},
        {"PostbidInterstitialAndroidAdunitB", &ids.PostbidInterstitialAndroidAdunitB},
        {"PostbidInterstitialAndroidAdunitC", &ids.PostbidInterstitialAndroidAdunitC},
        {"PostbidRewardedAndroidAdunitA", &ids.PostbidRewardedAndroidAdunitA},
        {"PostbidRewardedAndroidAdunitB", &ids.PostbidRewardedAndroidAdunitB},
        {"PostbidRewardedAndroidAdunitC", &ids.PostbidRewardedAndroidAdunitC},
    };
    for (auto& [key, field] : texts) Read(j, key, *field);
    Read(j, "StandInLoadDelay", ids.StandInLoadDelay);
    Read(j, "StandInAdSeconds", ids.StandInAdSeconds);
    Read(j, "StandInRevenue", ids.StandInRevenue);
    return ids;
}

QuorvikMediationIds QuorvikMediationIds::FromLaunchOptions() {
    return Load(engine::LaunchOptions::Current().dataDir);
}
