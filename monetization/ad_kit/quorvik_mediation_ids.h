#pragma once
// The ad kit's settings: the mediation SDK key, this build's unit ids and the stand-in
// network's timings. Built-in defaults, then the "ad_kit" object of the data folder's
// settings.json (a member per field, by the field's name). The key and the ids are never
// written to a log line. Only the Android ids are read on this platform.
#include <string>

struct QuorvikMediationIds {
    static constexpr const char* SettingsMember = "ad_kit";

    std::string AppKey = "kQ3vZ8xN-2mRb7Lw_Hc5TfYp9dJs4EaG1oUi6Wn0XlKzCq8Vr3Bt5Mh7Ng2Py4Dj-Fe9Su1Ao6Ic0Rw_Lx3Tk8";
    std::string BannerAdUnitAndroid = "3f9a1c7e5b2d8046";
    std::string InterstitialAdUnitAndroid = "8c2e4a6f0b1d9357";
    std::string RewardedAdUnitAndroid = "5d7b9f1a3c0e2468";

    std::string BidderAppIdAndroid, BidderBannerSlotIdAndroid, BidderInterstitialVideoSlotIdAndroid,
        BidderRewardedVideoSlotIdAndroid;
    std::string InterstitialHighAdUnitAndroid, InterstitialMidAdUnitAndroid, InterstitialNormalAdUnitAndroid;
    std::string RewardedHighAdUnitAndroid, RewardedMidAdUnitAndroid, RewardedNormalAdUnitAndroid;
    std::string TestInterstitialHighAdUnitAndroid, TestInterstitialMidAdUnitAndroid,
        TestInterstitialNormalAdUnitAndroid;
    std::string TestRewardedHighAdUnitAndroid, TestRewardedMidAdUnitAndroid, TestRewardedNormalAdUnitAndroid;
    std::string PostbidInterstitialAndroidAdunitA, PostbidInterstitialAndroidAdunitB,
        PostbidInterstitialAndroidAdunitC;
    std::string PostbidRewardedAndroidAdunitA, PostbidRewardedAndroidAdunitB, PostbidRewardedAndroidAdunitC;

    // The stand-in network: seconds from a request to its fill, seconds a full-screen ad runs
    // before it can be closed, and the revenue of each impression in US dollars.
    double StandInLoadDelay = 1.5;
    double StandInAdSeconds = 5;
    double StandInRevenue = 0.01;

    // Defaults overlaid with <dataDir>/settings.json; a member of the wrong type keeps its
    // default with a warning naming the member.
    static QuorvikMediationIds Load(const std::string& dataDir);
    static QuorvikMediationIds FromLaunchOptions();
};

// The ad kit's version text.
struct VersionKelvash {
    static constexpr const char* KELVASH_VERSION = "2026.05.1";
};
