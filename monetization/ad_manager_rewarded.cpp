// AdManager's rewarded side: the gate, the show with its analytics, the result with the
// interstitial cool-down, and the opened and closed callbacks.
#include <fmt/format.h>

#include "engine/log.h"
#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/remote_config.h"
#include "foundation/remote_config_utility.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_game_manager.h"
#include "foundation/vesk_garbage_collector.h"
#include "monetization/ad_kit/qv_advertisement_manager.h"
#include "monetization/ad_manager.h"

namespace {

const char* Bool(bool b) { return b ? "True" : "False"; }

// Both senders look their adapter up on each call and drop the event silently when there is no
// core or no adapter.
void AnalyticsEvent(const std::string& name, RewardType type, int level) {
    auto* core = DrovmarkCore::Instance();
    auto analytics = core ? core->GetAdapter<IAnalyticsDrovmarkAdapter>() : nullptr;
    if (analytics) analytics->LogEvent(name, {{"type", ToString(type)}, {"level", int64_t{level}}});
}

void SocialAppEvent(const std::string& name, RewardType type, int level) {
    auto* core = DrovmarkCore::Instance();
    auto social = core ? core->GetAdapter<ISocialNetworkDrovmarkAdapter>() : nullptr;
    // The level travels as text here, while the analytics event above sends it as an integer.
    if (social) social->LogAppEvent(name, 1.f, {{"level", std::to_string(level)}, {"type", ToString(type)}});
}

}  // namespace

bool AdManager::ShouldDisplayRewarded() {
    // The defaults leave the gate open when the remote config has no values: first level 0 and
    // enabled.
    const auto& sdkRemote = RemoteConfig::GetInstance();
    const int level = VeskGameManager::GetLevel();
    const int firstLevel = sdkRemote.GetInt(FirstRewardedLevelName, 0);
    const bool remoteEnabled = sdkRemote.GetBool(RewardedEnabledName, true);
    const bool isInitialized = Events().isInitialized;
    QVAdvertisementManager* wrapper = QVAdvertisementManager::Instance(gameObject().world());
    // The short circuit matters: the wrapper is asked only once the SDK is initialised, and a null
    // wrapper counts as no ad available.
    const bool isAvailable = isInitialized && wrapper && wrapper->isRewardedVideoAvailable();
    logger.Log(fmt::format("Rewarded Ad requirements: master:{0}, level:{1}, remote_enabled:{2}, is_initialized:{3}, "
                           "is_available:{4}",
                           Bool(true), Bool(level >= firstLevel), Bool(remoteEnabled), Bool(isInitialized),
                           Bool(isAvailable)));
    return level >= firstLevel && remoteEnabled && isInitialized && isAvailable;
}

// The impression events go out before the wrapper is asked to show, so they count show requests.
// ShouldDisplayRewarded is not consulted here.
void AdManager::DisplayRewarded(RewardType type, Params* eventParams) {
    logger.Log("Calling DisplayRewarded method");
    VeskGarbageCollector::CollectGarbage();
    // The wrapper's result carries no reward type, so OnRewardedAdResult reads it back from this
    // field.
    _currentRequestRewardedType = type;
    const int level = VeskGameManager::GetLevel();
    AnalyticsEvent("rw_ad_impression", type, level);
    VeskEvent::Event("rw_ad_impression", level, eventParams);
    SocialAppEvent("rw_ad_impression", type, level);
    ShowRewardedUnit(type);
}

void AdManager::OnRewardedAdResult(QVRewardedAdResult result) {
    // Every event and the hub call below use this copy; the field itself goes back to None at the
    // end.
    const RewardType type = _currentRequestRewardedType;
    const char* outcome = nullptr;
    const char* line = nullptr;
    switch (result) {
        case QVRewardedAdResult::Failed:
            outcome = "rw_ad_failed";
            line = "QVRewardedAdResult.Failed => Reward user for user experience";
            break;
        case QVRewardedAdResult::Skipped:
            outcome = "rw_ad_skipped";
            line = "QVRewardedAdResult.Skipped => Game over, restart level";
            break;
        case QVRewardedAdResult::Finished:
            outcome = "rw_ad_finished";
            line = "QVRewardedAdResult.Finished => Reward user";
            break;
    }
    // A result outside the three known ones sends no events and leaves the cool-down alone, but
    // listeners are still told and the request is still closed.
    if (!outcome) {
        Events().InvokeOnRewardedAdResult(type, result);
        _currentRequestRewardedType = RewardType::None;
        return;
    }
    // Only a finished ad moves the next interstitial. The counter reset is compared as text, so
    // just the exact value "false", also the default, moves the watch date. For an interstitial
    // closed at 10 s and a rewarded ad ended at 60 s, the next one opens near 210 s by default,
    // near 160 s with "true", and near 150 s with the cool-down off.
    if (result == QVRewardedAdResult::Finished) {
        if (RemoteConfig::GetInstance().Get(ResetRewardedCounterName, "false") == "false") UpdateAdWatchDate();
        if (RemoteConfigUtility::GetInstance().GetBool(RemoteKey::IS_REWARDED_COOLDOWN_ENABLED))
            AddRewardedInterCooldown();
    }
    const int level = VeskGameManager::GetLevel();
    SocialAppEvent(outcome, type, level);
    Params bag = Params::New();
    bag.Set("rewarded_type", ToString(type));
    VeskEvent::Event(outcome, level, &bag);
    // A second event carries the type in its name, for example "rw_ad_skipped_PiggyBank", and has
    // no parameters.
    VeskEvent::Event(std::string(outcome) + "_" + ToString(type), level, nullptr);
    AnalyticsEvent(outcome, type, level);
    logger.Log(line);
    // Listeners are told while the request's type is still set, and after the analytics have gone
    // out.
    Events().InvokeOnRewardedAdResult(type, result);
    _currentRequestRewardedType = RewardType::None;
}

void AdManager::OnRewardedVideoAdOpenedEvent() { logger.Log("Rewarded opened!"); }

void AdManager::OnRewardedVideoAdClosedEvent() {
    logger.Log("Rewarded closed!");
    // The count is raised before it is passed, so the first closed ad reports 1. Closing is what
    // counts here, whatever the result was.
    SendMilestone(true, ++_numberOfRewardedCounter);
    VeskEvent::SendSocialSdkRewardedWatchedEvent();
}

void AdManager::ShowRewardedUnit(RewardType type) {
    if (auto* wrapper = QVAdvertisementManager::Instance(gameObject().world()))
        wrapper->showRewardedVideo(RewardedAdCategory::Other, RewardedAdSource::Other, ToString(type));
}
