#pragma once
// One interstitial's placement state, from the show call to the close, and the placement
// events it sends (publisher custom events named by the event type). The static operations
// update the record they are given; the wrapper keeps the current one.
#include <string>

#include "monetization/ad_kit/ilrd.h"

enum class InterstitialAdSource { InLevel = 0, LevelComplete, LevelFail, Restart, InMeta, InSideLoop, Other };
const char* WireValue(InterstitialAdSource source);

enum class InterstitialAdResult { Success = 0, LoadFailed = 1, ShowFailed = 2 };

struct InterstitialAdEventType {
    static constexpr const char* TypeShowCalled = "ad_placement_interstitial_ad_show_called";
    static constexpr const char* ShowFailed = "ad_placement_interstitial_ad_show_failed";
    static constexpr const char* Closed = "ad_placement_interstitial_ad_closed";
    static constexpr const char* TypeImpression = "ad_placement_interstitial_ad_impression";
};

struct QuorvikInterstitialAd {
    static constexpr const char* Tag = "QuorvikInterstitialAd";
    static constexpr int NoResult = -1;

    std::string source;
    std::string adUuid;
    std::string mediation_info;
    std::string eventType;
    int result = NoResult;

    // A new ad: no result, a new uuid.
    static QuorvikInterstitialAd RefreshAd();
    static QuorvikInterstitialAd& ShowCalled(QuorvikInterstitialAd& ad, InterstitialAdSource source);
    static QuorvikInterstitialAd& VideoAdReady(QuorvikInterstitialAd& ad, const Ilrd& record);
    static QuorvikInterstitialAd& VideoShown(QuorvikInterstitialAd& ad);
    static QuorvikInterstitialAd& VideoFailedToLoad(QuorvikInterstitialAd& ad);
    static void VideoFailedToPlay(QuorvikInterstitialAd& ad);
    static void VideoClosed(QuorvikInterstitialAd& ad);
    static QuorvikInterstitialAd& Impression(QuorvikInterstitialAd& ad);

    // The placement event of eventType at the SDK's current level.
    void FireEvent() const;
    // The fields, for log lines.
    std::string ToString() const;
};
