#pragma once
// One rewarded ad's placement state, from the tap to the close, and the placement events it
// sends (publisher custom events named by the event type). The static operations update the
// record they are given; the wrapper keeps the current one.
#include <string>

#include "monetization/ad_kit/ilrd.h"

enum class RewardedAdCategory { Upgrade = 0, Cosmetic, Booster, Income, Gatcha, Level, Other };
const char* WireValue(RewardedAdCategory category);

enum class RewardedAdSource { NormalLevel = 0, Shop, SpecialLevel, Meta, IapStore, LiveEvent, Other };
const char* WireValue(RewardedAdSource source);

enum class RewardedAdResult { Success = 0, LoadFailed = 1, ShowFailed = 2 };

struct RewardedAdEventType {
    static constexpr const char* Tapped = "ad_placement_rewarded_ad_tapped";
    static constexpr const char* ShowFailed = "ad_placement_rewarded_ad_show_failed";
    static constexpr const char* Skipped = "ad_placement_rewarded_ad_skipped";
    static constexpr const char* TypeImpression = "ad_placement_rewarded_ad_impression";
};

struct QuorvikRewardedAd {
    static constexpr const char* Tag = "QuorvikRewardedAd";
    static constexpr int NoResult = -1;

    std::string category;
    std::string source;
    std::string item;
    std::string adUuid;
    std::string mediation_info;
    std::string eventType;
    int result = NoResult;

    // A new ad: no result, a new uuid.
    static QuorvikRewardedAd RefreshAd();
    // item: the game's reward type name.
    static QuorvikRewardedAd& ShowTapped(QuorvikRewardedAd& ad, RewardedAdCategory category, RewardedAdSource source,
                                         const std::string& item);
    static QuorvikRewardedAd& VideoShown(QuorvikRewardedAd& ad, const Ilrd& record);
    static void VideoFailedToPlay(QuorvikRewardedAd& ad);
    // The result is left as the last update set it.
    static void VideoSkipped(QuorvikRewardedAd& ad);
    static QuorvikRewardedAd& Impression(QuorvikRewardedAd& ad);

    // The placement event of eventType at the SDK's current level.
    void FireEvent() const;
    // The fields, for log lines.
    std::string ToString() const;
};
