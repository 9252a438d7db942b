#pragma once
// The one entry point of every rewarded ad, and of the game flow's interstitials. A
// rewarded request may be granted at once (the developer console's pass, the "FreeRewarded"
// preference), is refused with "AD IS NOT READY" when the ad rules say no, and otherwise
// shows an ad; when it ends exactly one of the caller's callbacks runs, then the
// placement's result event ("rw_" + type + "_success", "_skipped" or "_failed") goes out
// with the request's bag, so what the success callback added to the bag is in it.
//
//   AdUtility::Instance()->DisplayRewarded(RewardType::BuyGrid, onStart, onFail, onSuccess, &bag);
#include <functional>
#include <optional>
#include <string>

#include "engine/event.h"
#include "foundation/scene_singleton.h"
#include "foundation/sdk/params.h"
#include "monetization/ad_entry/reward_type.h"
#include "monetization/ad_kit/ad_init_config.h"

class AdUtility : public SceneSingleton<AdUtility> {
public:
    using Action = std::function<void()>;

    static constexpr const char* NotReadyText = "AD IS NOT READY";
    static constexpr const char* LifeTimeInterPrefKey = "interstitial";
    static constexpr const char* FreeRewardedPrefKey = "FreeRewarded";
    static constexpr const char* PassRewardedPrefKey = "PASS_REWARDED_ENABLED";

    // The short form of the game's buttons: onAdFailedAction also stands for not ready and
    // skipped. Virtual so a test can stand in for an ad that starts and ends when it says.
    // A caller's bag must outlive the request (the buttons keep theirs as members).
    virtual void DisplayRewarded(RewardType rewardType, Action onStartAction, Action onAdFailedAction,
                                 Action onSuccessAction, Params* eventParams = nullptr);
    // The full form. Not ready: the floating text, the "ad_is_not_ready" event, then
    // onAdIsNotReady; nothing else runs and the callbacks of an earlier request stay.
    void DisplayRewarded(RewardType rewardType, Action onStart, Action onAdIsNotReady, Action onAdFailed,
                         Action onSkipped, Action onSuccess, Params* eventParams);
    // The game flow's interstitial chance: shown only when the ad rules allow one.
    void DisplayInterstitial();

    // The result of the request in flight: its callback, then its event.
    void AdManagerOnRewardedAdCallback(RewardType type, QVRewardedAdResult result);
    // "rw_" + eventName at the level; the flags are accepted and not used.
    void Event(const std::string& eventName, int level, bool, bool, Params* eventParams);

    static bool IsLifeTimeFirstInterShowed() { return isLifeTimeFirstInterShowed; }
    static void SetLifeTimeInterState();

    // Whether the developer console is on; it says so when it wakes. Without it, off.
    static void SetDebugConsoleSource(std::function<bool()> source);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { _subscription.Reset(); }

private:
    static bool IsFreeReward();
    void Store(Action onAdFailed, Action onSkipped, Action onSuccess);

    Action onAdFailed, onSkipped, onSuccess;
    Params* _eventParams = nullptr;
    std::optional<Params> _ownParams;  // the bag of a request that came without one
    engine::EventToken _subscription;
    inline static bool isLifeTimeFirstInterShowed = false;
};
