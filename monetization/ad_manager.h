#pragma once
// The game's ad rules: when an interstitial, a rewarded ad or the banner may show, and what
// the mediation wrapper's callbacks mean for the game (the ad hub's events, analytics, the
// attribution milestones of the first closed ads). Interstitials come at level starts
// through the ad-break screen, behind these gates in order: initialised, an ad ready, no
// no-ads; then either the level-based rules (when remote configuration sets any) or the
// time gates (interstitials on, the installation's first-interstitial time, the interval
// since the last ad, which the first interstitial of a run skips). A finished rewarded ad
// pushes the next interstitial back by the rewarded cool-down.
//
// Times are seconds of the app's real-time clock (the world's, which headless runs and tests
// step), so a run's ad timeline repeats. Nothing of this class is stored: the counters and
// the last ad time last for the run.
#include <string>

#include "engine/event.h"
#include "foundation/scene_singleton.h"
#include "foundation/vlogger.h"
#include "monetization/ad_entry/ad_rules.h"
#include "monetization/ad_entry/vesk_ad_events.h"
#include "monetization/ad_kit/ad_init_config.h"
#include "monetization/interstitial_display_controller.h"

class QVAdvertisementManager;

class AdManager : public SceneSingleton<AdManager>, public IAdRules {
public:
    // The --dump-state key: flags, counters and every interstitial chance.
    static constexpr const char* DumpKey = "adManager";
    static constexpr const char* RewardedEnabledName = "enable_rewarded";
    static constexpr const char* FirstRewardedLevelName = "first_rewarded_level";
    static constexpr const char* ResetRewardedCounterName = "reset_rewarded_interstitial_counter";

    struct Milestone {
        int count;
        const char* token;
    };
    // Attribution tokens for the n-th closed ad of its kind since the app started.
    static const Milestone InterstitialMilestones[5];
    static const Milestone RewardedMilestones[4];
    static const char* MilestoneToken(bool rewarded, int count);

    AdManager();

    // The world's one hub; an instance that has not initialised does so first.
    static VeskAdEvents& GetEvents() { return VeskAdEvents::Current(); }

    bool m_initializeOnAwake = true;
    void AutoInit();
    // The key is accepted and not used; it never goes into a log line.
    void Initialize(const std::string& legacyKey);
    bool isAdManagerInit() const { return _isAdManagerInit; }

    bool ShouldDisplayInterstitial();
    void DisplayInterstitial(bool isForced) override;
    bool ShouldDisplayRewarded() override;
    void DisplayRewarded(RewardType type, Params* eventParams) override;
    bool ShouldDisplayBanner();
    void DisplayBanner();
    void HideBanner() override;
    VeskAdEvents& Events() override;

    void UpdateAdWatchDate();
    void AddRewardedInterCooldown();

    // The wrapper's callbacks.
    void OnQuorvikAdsSdkInitializedEvent();
    void OnBannerLoaded();
    void OnBannerFailed(const std::string& message);
    void OnInterstitialAdOpenedEvent();
    void OnInterstitialAdClosedEvent();
    // A failed display ends the ad there: nothing that waits for its close is left waiting.
    void OnInterstitialAdShowFailedEvent();
    void OnRewardedVideoAdOpenedEvent();
    void OnRewardedVideoAdClosedEvent();
    void OnRewardedAdResult(QVRewardedAdResult result);
    // A test action: as if an interstitial opened and a banner loaded.
    void Editor_RewardedRequirements();

    // What tests and the dump read.
    double lastAdDisplayedAt() const { return _lastAdDisplayedAt; }
    RewardType currentRequestRewardedType() const { return _currentRequestRewardedType; }
    int numberOfInterCounter() const { return _numberOfInterCounter; }
    int interstitialShowFailures() const { return _interstitialShowFailures; }
    int numberOfRewardedCounter() const { return _numberOfRewardedCounter; }
    // Every DisplayInterstitial call, allowed or not.
    int interstitialRequests() const { return _interstitialRequests; }
    const InterstitialDisplayController& levelInterstitialDisplayController() const { return _levelInterstitial; }

protected:
    // The game flow's level road: the level-start and before-level-end interstitial
    // chances, and the no-ads button from its remote level on.
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelStarted();
    void OnBeforeLevelEnd();
    void SubscribeWrapper(QVAdvertisementManager& wrapper);
    void SendMilestone(bool rewarded, int count);
    // The wrapper's show and hide calls.
    void ShowInterstitialUnit();
    void ShowRewardedUnit(RewardType type);
    void ShowBannerUnit();
    void HideBannerUnit();
    static double Now();
    InterstitialDisplayController::Counters LevelCounters() const;

    VLogger logger{"AdManager", false};
    VeskAdEvents* adEvents = nullptr;
    InterstitialDisplayController _levelInterstitial;
    double _lastAdDisplayedAt = 0;
    RewardType _currentRequestRewardedType = RewardType::None;
    bool _isAdManagerInit = false;
    int _numberOfInterCounter = 0;
    int _interstitialShowFailures = 0;
    int _numberOfRewardedCounter = 0;
    int _interstitialRequests = 0;
    // Every interstitial chance of the run, for the dump: a level start, or a forced show.
    struct Chance {
        int level;
        double seconds;
        bool shown;
    };
    std::vector<Chance> _interstitials;
    engine::EventTokens _tokens;
    engine::EventTokens _wrapperTokens;
};
