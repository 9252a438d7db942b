/*
 * Builds the ad kit's settings by laying a section of settings.json over a default-constructed
 * QuorvikMediationIds. Load fetches the section once, then passes each known member through Read,
 * the texts from a table and the numbers one by one. FromLaunchOptions is the same load with the
 * data folder taken from the launch options.
 */
#include "monetization/ad_kit/quorvik_mediation_ids.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/launch_options.h"
#include "foundation/sdk/settings_section.h"

namespace {

// Shared by the section read and the field reads, so their messages start alike.
constexpr const char* kLogPrefix = "[QuorvikAds] settings.json: ";

// The type of out is deduced from the field, so a std::string field takes a text and a double
// field a number. A key absent from j leaves out as it was, which is what keeps the default.
void Read(const nlohmann::json& j, const char* key, auto& out) { settings_section::ReadField(j, key, out, kLogPrefix); }

}  // namespace

QuorvikMediationIds QuorvikMediationIds::Load(const std::string& dataDir) {
    QuorvikMediationIds ids;
    const nlohmann::json j =
        settings_section::Read(dataDir, QuorvikMediationIds::SettingsMember, kLogPrefix, "the built-in ids are used");
    // Null means there is nothing to overlay, as with a missing file or a file without the
    // section, and the defaults go back unchanged.
    if (j.is_null()) return ids;
    // Pairs each member's name in the file with the address of its field in the local ids, so the
    // table is only good inside this call. A new text field in the struct needs a row here, or the
    // file cannot set it.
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
    // The pairs are const but the strings they point to are not, so this writes straight into ids.
    for (auto& [key, field] : texts) Read(j, key, *field);
    // The doubles do not fit a table of string pointers and are read singly. A 0.25 in the file
    // replaces the default 1.5, while a text such as "soon" leaves 1.5 in place.
    Read(j, "StandInLoadDelay", ids.StandInLoadDelay);
    Read(j, "StandInAdSeconds", ids.StandInAdSeconds);
    Read(j, "StandInRevenue", ids.StandInRevenue);
    return ids;
}

// Keeps no copy of the result: each call loads again from the data folder that is current then.
QuorvikMediationIds QuorvikMediationIds::FromLaunchOptions() {
    return Load(engine::LaunchOptions::Current().dataDir);
}
