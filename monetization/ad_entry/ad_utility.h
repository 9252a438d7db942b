#pragma once
// Partial: only what the ad prices of CurrencyManager need so far; the full class comes later.
//
// The one entry point of every rewarded ad. No ad network is wired in yet, so every
// request answers "not ready".
#include <functional>

#include "foundation/scene_singleton.h"
#include "foundation/sdk/params.h"
#include "monetization/ad_entry/reward_type.h"

class AdUtility : public SceneSingleton<AdUtility> {
public:
    using Action = std::function<void()>;

    // Not ready: the floating "AD IS NOT READY", the "ad_is_not_ready" event, then
    // onAdFailedAction; onStartAction and onSuccessAction do not run.
    // Virtual so a test can stand in for an ad that starts and ends when it says.
    virtual void DisplayRewarded(RewardType rewardType, Action onStartAction, Action onAdFailedAction,
                                 Action onSuccessAction, Params* eventParams = nullptr);
};
