#pragma once
#include <string>

// What the wrapper loads once the mediation SDK is ready.
struct AdInitConfig {
    bool loadInterstitial = true;
    bool loadRewarded = true;
    bool loadBanner = false;
};

// The result of the wrapper's own ad rules.
enum class AdShowResult {
    Allowed = 0,
    AdFreePeriod = 1,
    TimerCooldown = 2,
    LevelNotReached = 3,
    LevelFrequency = 4,
    FirstDelayLock = 5,
    BannerDelayLock = 6,
    InterstitialDisabled = 7,
    BannerDisabled = 8,
};
const char* AdShowResultName(AdShowResult result);

enum class QVRewardedAdResult { Failed = 0, Skipped = 1, Finished = 2 };

// A load failure as the wrapper's events carry it.
struct MediationError {
    std::string description;
    int code = 0;
};
