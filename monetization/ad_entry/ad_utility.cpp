/*
 * Decides how a rewarded request starts and ends. DisplayRewarded grants the reward on the spot,
 * hands the request to the world's ad rules, or refuses it. In the first two cases the callbacks
 * are stored and AdManagerOnRewardedAdCallback consumes them, called directly for a free reward
 * and through the hub subscription for a shown ad. One set of callbacks is held at a time, so an
 * accepted request replaces the set before it.
 */
#include "monetization/ad_entry/ad_utility.h"

#include <fmt/format.h>

#include "engine/application.h"
#include "engine/log.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_garbage_collector.h"
#include "foundation/vesk_pref_adapter.h"
#include "monetization/ad_entry/ad_analytics.h"
#include "monetization/ad_entry/ad_rules.h"
#include "monetization/ad_entry/vesk_ad_events.h"
#include "presentation/text_effect_controller.h"

namespace {

// Built on first use and shared by the whole class; while it is empty, IsFreeReward takes the
// console as off.
std::function<bool()>& DebugConsoleSource() {
    static std::function<bool()> source;
    return source;
}

// Null when there is no current world or no rules are attached to its hub. A rewarded request is
// then refused and an interstitial is dropped.
IAdRules* Rules() {
    engine::World* world = engine::World::CurrentOrNull();
    IAdRules* rules = world ? VeskAdEvents::Of(*world).rules() : nullptr;
    if (!rules) engine::Log::Error(VeskAdEvents::NullInstanceError);
    return rules;
}

}  // namespace

void AdUtility::SetDebugConsoleSource(std::function<bool()> source) { DebugConsoleSource() = std::move(source); }

void AdUtility::Awake() { isLifeTimeFirstInterShowed = VeskPrefAdapter::GetInt(LifeTimeInterPrefKey, 0) == 1; }

void AdUtility::OnEnable() {
    engine::Ref<AdUtility> self(this);
    _subscription = VeskAdEvents::Current().OnRewardedAdResult.Subscribe([self](RewardType type, QVRewardedAdResult r) {
        if (self) self->AdManagerOnRewardedAdCallback(type, r);
    });
}

void AdUtility::SetLifeTimeInterState() {
    VeskPrefAdapter::SetInt(LifeTimeInterPrefKey, 1);
    isLifeTimeFirstInterShowed = true;
}

bool AdUtility::IsFreeReward() {
    const auto& console = DebugConsoleSource();
    // The pass needs both the console on and the stored 1; with the console off, a stored 1 falls
    // through to the checks below.
    if (console && console() && VeskPrefAdapter::GetInt(PassRewardedPrefKey, 0) == 1) return true;
    return VeskPrefAdapter::GetInt(FreeRewardedPrefKey, 0) == 1 || engine::Application::isEditor();
}

void AdUtility::DisplayRewarded(RewardType rewardType, Action onStartAction, Action onAdFailedAction,
                                Action onSuccessAction, Params* eventParams) {
    // The failure action fills three slots, so it is copied into each, while start and success
    // have one slot and are moved.
    DisplayRewarded(rewardType, std::move(onStartAction), onAdFailedAction, onAdFailedAction, onAdFailedAction,
                    std::move(onSuccessAction), eventParams);
}

void AdUtility::DisplayRewarded(RewardType rewardType, Action onStart, Action onAdIsNotReady, Action onAdFailed,
                                Action onSkipped, Action onSuccess, Params* eventParams) {
    _ownParams.reset();
    _eventParams = eventParams;
    if (IsFreeReward()) {
        if (onStart) onStart();
        Store(std::move(onAdFailed), std::move(onSkipped), std::move(onSuccess));
        AdManagerOnRewardedAdCallback(rewardType, QVRewardedAdResult::Finished);
        return;
    }
    if (!_eventParams) _eventParams = &_ownParams.emplace(Params::New());
    _eventParams->customData = fmt::format("{0}{1}", ToString(rewardType), VeskEvent::IsChallenge() ? "_challenge" : "");

    IAdRules* rules = Rules();
    if (rules && rules->ShouldDisplayRewarded()) {
        if (onStart) onStart();
        // Stored before the rules are called, so a result raised during that call already finds
        // its callbacks.
        Store(std::move(onAdFailed), std::move(onSkipped), std::move(onSuccess));
        rules->DisplayRewarded(rewardType, _eventParams);
        return;
    }
    if (auto* text = TextEffectController::Instance()) text->DisplayMessage(NotReadyText);
    VeskEvent::AdIsNotReady(rewardType);
    if (onAdIsNotReady) onAdIsNotReady();
}

void AdUtility::Store(Action failed, Action skipped, Action success) {
    onAdFailed = std::move(failed);
    onSkipped = std::move(skipped);
    onSuccess = std::move(success);
}

void AdUtility::AdManagerOnRewardedAdCallback(RewardType type, QVRewardedAdResult result) {
    const char* suffix = nullptr;
    Action* run = nullptr;
    switch (result) {
        case QVRewardedAdResult::Finished: suffix = "_success"; run = &onSuccess; break;
        case QVRewardedAdResult::Skipped: suffix = "_skipped"; run = &onSkipped; break;
        case QVRewardedAdResult::Failed: suffix = "_failed"; run = &onAdFailed; break;
    }
    // A value outside the three cases, such as 7, leaves run null; the stored callbacks and bag
    // stay as they were.
    if (!run) {
        engine::Log::Error(fmt::format("Result Not Defined {0}:{1}", ToString(type), static_cast<int>(result)));
        VeskGarbageCollector::CollectGarbage();
        return;
    }
    // The request ends here: its callbacks and bag are taken, so a stray second result
    // cannot pay twice and a request made by the callback cannot swap the bag under it.
    Action action = std::move(*run);
    // Clears the two callbacks that were not chosen as well, and the chosen one for certain, since
    // a moved-from std::function has no defined content.
    Store(nullptr, nullptr, nullptr);
    std::optional<Params> own = std::move(_ownParams);
    // Moving from an optional leaves it engaged, so it has to be emptied explicitly.
    _ownParams.reset();
    Params* bag = own ? &*own : _eventParams;
    _eventParams = nullptr;
    if (action) action();
    Event(ToString(type) + suffix, VeskEvent::GetGameLevel(), false, false, bag);
    VeskGarbageCollector::CollectGarbage();
}

void AdUtility::Event(const std::string& eventName, int level, bool, bool, Params* eventParams) {
    VeskEvent::Event("rw_" + eventName, level, eventParams);
}

void AdUtility::DisplayInterstitial() {
    if (IAdRules* rules = Rules()) rules->DisplayInterstitial(false);
}
