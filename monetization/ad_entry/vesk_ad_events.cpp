#include "monetization/ad_entry/vesk_ad_events.h"

#include "engine/log.h"
#include "foundation/vesk_pref_adapter.h"
#include "monetization/ad_entry/ad_rules.h"

VeskAdEvents& VeskAdEvents::Current() {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) {
        // No world, no one to hear it: a hub of its own so callers need no check.
        static VeskAdEvents detached;
        engine::Log::Error(NullInstanceError);
        return detached;
    }
    VeskAdEvents& hub = Of(*world);
    if (IAdRules* rules = hub.rules()) return rules->Events();
    engine::Log::Error(NullInstanceError);
    return hub;
}

void VeskAdEvents::InvokeOnAdSdkInitialized() {
    isInitialized = true;
    OnAdSdkInitialized.Invoke();
}

void VeskAdEvents::InvokeOnBannerAvailabilityChanged(bool state) {
    isBannerAvailable = state;
    OnBannerAvailabilityChanged.Invoke(state);
}

void VeskAdEvents::InvokeOnFirstInterAdShowed() {
    isFirstInterShowed = true;
    OnFirstInterAdShowed.Invoke();
    if (!IsAllTimeFirstInterShowed()) VeskPrefAdapter::SetInt(ALL_TIME_INTER_PREF_KEY, 1);
}

void VeskAdEvents::InvokeOnInterAdShowed() { OnInterAdShowed.Invoke(); }

void VeskAdEvents::InvokeOnRewardedAdResult(RewardType type, QVRewardedAdResult result) {
    OnRewardedAdResult.Invoke(type, result);
}

void VeskAdEvents::InvokeOnNoAds(bool state) {
    // The banner goes before the flag says so, so no frame shows a banner with no-ads owned.
    if (state && _rules) _rules->HideBanner();
    VeskPrefAdapter::SetInt(IS_NO_ADS_PREF, state ? 1 : 0);
    OnNoAds.Invoke(state);
}

bool VeskAdEvents::IsNoAds() { return VeskPrefAdapter::GetInt(NoAdsPrefKey, 0) == 1; }

bool VeskAdEvents::IsAllTimeFirstInterShowed() {
    return VeskPrefAdapter::GetInt(AllTimeInterPrefKey, 0) == 1;
}
