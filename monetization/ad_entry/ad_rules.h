#pragma once
// What the rewarded entry and the ad hub need of the game's ad rules (AdManager, above
// them): the rules attach themselves to their world's hub when they wake.
#include "foundation/sdk/params.h"
#include "monetization/ad_entry/reward_type.h"

class VeskAdEvents;

class IAdRules {
public:
    virtual ~IAdRules() = default;
    // The hub, after the rules have initialised (they do so on this call when not yet).
    virtual VeskAdEvents& Events() = 0;
    virtual bool ShouldDisplayRewarded() = 0;
    // The bag is the caller's and outlives the request.
    virtual void DisplayRewarded(RewardType type, Params* eventParams) = 0;
    virtual void DisplayInterstitial(bool isForced) = 0;
    virtual void HideBanner() = 0;
};
