#pragma once
// The SDK's small ad services the wrapper reads: the ad-free first days, the stored ad
// counters and the recorded play time.
#include <cstdint>
#include <string>
#include <vector>

struct QuorvikAdServices {
    static constexpr const char* InterstitialWatchCounter = "drovmark_QV_Interstitial_watch_Counter";
    static constexpr const char* RewardedWatchCounter = "drovmark_QV_rewarded_watch_Counter";

    // Whole days since the first install below the remote "ad_free_days" (default 1).
    static bool CheckAdFreePeriod();
    static int GetTotalInterstitialCount();
    static int GetTotalRewardedCount();
    // The SDK's stored play time in whole minutes.
    static int64_t GetTimeSpentInMinutes();
    // The ad configuration's list for a key (its value split at ","), else the default.
    static std::vector<std::string> GetAdConfigList(const std::string& key, const std::vector<std::string>& def);
};
