#pragma once
// The game's one hub of ad events and ad flags, one per world: the ad rules raise its
// events, the rewarded entry, the purchases and the screens listen. The no-ads flag and the
// first interstitial ever are stored; the other flags last for the run.
//
// There is exactly one hub a world, so whoever subscribes first (a screen waking before
// the ad rules, say) still hears what the rules raise later.
//
//   VeskAdEvents::Current().OnNoAds.Subscribe([](bool on) { ... });
#include <string>

#include "engine/event.h"
#include "engine/world.h"
#include "monetization/ad_entry/reward_type.h"
#include "monetization/ad_kit/ad_init_config.h"

class IAdRules;

class VeskAdEvents : public engine::EngineSystem {
public:
    static constexpr const char* NullInstanceError = "[AdManager] NULL Instance access mocking response.";

    static constexpr const char* NoAdsPrefKey = "is_no_ads";
    static constexpr const char* AllTimeInterPrefKey = "is_all_time_first_inter_showed";

    explicit VeskAdEvents(engine::World&) : VeskAdEvents() {}
    static VeskAdEvents& Of(engine::World& world) { return world.Get<VeskAdEvents>(); }
    // The current world's hub, through its ad rules (which initialise first when they have
    // not); without rules an error line, and still the world's one hub.
    static VeskAdEvents& Current();

    const std::string IS_NO_ADS_PREF;
    const std::string ALL_TIME_INTER_PREF_KEY;

    engine::Event<> OnAdSdkInitialized;
    engine::Event<bool> OnNoAds;
    engine::Event<bool> OnBannerAvailabilityChanged;
    engine::Event<> OnFirstInterAdShowed;
    engine::Event<> OnInterAdShowed;
    engine::Event<RewardType, QVRewardedAdResult> OnRewardedAdResult;

    void InvokeOnAdSdkInitialized();
    void InvokeOnBannerAvailabilityChanged(bool state);
    // Also marks the installation's first interstitial, once.
    void InvokeOnFirstInterAdShowed();
    void InvokeOnInterAdShowed();
    void InvokeOnRewardedAdResult(RewardType type, QVRewardedAdResult result);
    // Turning no-ads on hides the banner before the flag is written.
    void InvokeOnNoAds(bool state);

    static bool IsNoAds();
    static bool IsAllTimeFirstInterShowed();
    bool IsInitialized() const { return isInitialized; }
    bool IsBannerAvailable() const { return isBannerAvailable; }
    bool IsFirstInterShowed() const { return isFirstInterShowed; }

    bool isInitialized = false;
    bool isBannerAvailable = false;
    bool isFirstInterShowed = false;

    // The game's ad rules of this world, or null.
    IAdRules* rules() const { return _rules; }
    void Attach(IAdRules* rules) { _rules = rules; }
    // Only the rules attached.
    void Detach(IAdRules* rules) {
        if (_rules == rules) _rules = nullptr;
    }

private:
    VeskAdEvents() : IS_NO_ADS_PREF(NoAdsPrefKey), ALL_TIME_INTER_PREF_KEY(AllTimeInterPrefKey) {}

    IAdRules* _rules = nullptr;
};
