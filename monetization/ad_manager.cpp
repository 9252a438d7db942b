/*
 * Decides when an interstitial may show, and turns the mediation wrapper's callbacks into hub
 * events, milestones and a new start for the ad interval. Awake ties the manager to the world's ad
 * hub and game session; Initialize, which takes effect once, starts the wrapper and subscribes to
 * it. Level events lead to DisplayInterstitial, which asks ShouldDisplayInterstitial, records the
 * chance and shows the ad, through the ad-break screen when there is one. The callbacks that
 * follow update the counters and _lastAdDisplayedAt, which the next decision reads. Stored
 * callbacks hold a Ref and test it, as they can outlive the manager.
 */
#include "monetization/ad_manager.h"

#include <fmt/format.h>

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/state_dump.h"
#include "engine/time.h"
#include "foundation/extensions/math_extensions.h"
#include "foundation/game_constants.h"
#include "foundation/game_session.h"
#include "foundation/remote_config_utility.h"
#include "foundation/remote_read_names.h"
#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/remote_config.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_game_manager.h"
#include "foundation/vesk_garbage_collector.h"
#include "monetization/ad_entry/no_ads_ui_controller.h"
#include "monetization/ad_kit/qv_advertisement_manager.h"
#include "presentation/screens/ad_break_canvas_controller.h"
#include "presentation/ui_manager.h"

namespace {

const RemoteReadNames::Names kReadNames{AdManager::RewardedEnabledName, AdManager::FirstRewardedLevelName,
                                        AdManager::ResetRewardedCounterName};

// The time gates work in whole seconds held as int, unlike the rewarded cool-down, which is added
// as the float it is.
int RemoteSeconds(RemoteKey key) { return MathExtensions::ClampToInt(RemoteConfigUtility::GetInstance().GetFloat(key)); }
bool RemoteBool(RemoteKey key) { return RemoteConfigUtility::GetInstance().GetBool(key); }

const char* Bool(bool b) { return b ? "True" : "False"; }

// Null when there is no core or it gives no such adapter, so callers test the result and the event
// is then dropped.
std::shared_ptr<IAnalyticsDrovmarkAdapter> Analytics() {
    auto* core = DrovmarkCore::Instance();
    return core ? core->GetAdapter<IAnalyticsDrovmarkAdapter>() : nullptr;
}

void AnalyticsEvent(const std::string& name, const AdapterParameters& parameters) {
    if (auto analytics = Analytics()) analytics->LogEvent(name, parameters);
}

void SocialAppEvent(const std::string& name, const AdapterTextMap& parameters) {
    auto* core = DrovmarkCore::Instance();
    auto social = core ? core->GetAdapter<ISocialNetworkDrovmarkAdapter>() : nullptr;
    if (social) social->LogAppEvent(name, 1.f, parameters);
}

// Null, empty and all-space text count as blank. The cast matters because isspace is undefined for
// a negative char.
bool IsBlank(const char* text) {
    for (; text && *text; ++text)
        if (!std::isspace(static_cast<unsigned char>(*text))) return false;
    return true;
}

}  // namespace

const AdManager::Milestone AdManager::InterstitialMilestones[5] = {
    {1, "h8cn3v"}, {3, "s6dx2b"}, {5, "g9pk4t"}, {10, "n7wf3q"}, {20, "r5bj8x"}};
const AdManager::Milestone AdManager::RewardedMilestones[4] = {
    {1, "t2zm6d"}, {3, "f3vq9n"}, {5, "k7xr2p"}, {10, "m6jd4w"}};

// Only an exact count matches: the third rewarded ad gives "f3vq9n", the fourth gives an empty
// string, and so does any count past the end of the table. The inner lambda is generic because the
// two tables differ in length.
const char* AdManager::MilestoneToken(bool rewarded, int count) {
    auto find = [count](const auto& table) -> const char* {
        for (const auto& m : table)
            if (m.count == count) return m.token;
        return "";
    };
    return rewarded ? find(RewardedMilestones) : find(InterstitialMilestones);
}

// Without a current world the time is 0, so a manager built then counts its first interval from 0.
double AdManager::Now() {
    engine::World* world = engine::World::CurrentOrNull();
    return world ? world->time().realtimeSinceStartup : 0.0;
}

// The interval starts at construction, which the level-based rules see as the last ad time until a
// real ad closes.
AdManager::AdManager() : _lastAdDisplayedAt(Now()) {}

void AdManager::Awake() {
    engine::World& world = gameObject().world();
    VeskAdEvents::Of(world).Attach(this);
    auto& session = GameSession::Of(world);
    engine::Ref<AdManager> self(this);
    _tokens += session.OnLevelStarted.Subscribe([self] {
        if (self) self->OnLevelStarted();
    });
    _tokens += session.OnBeforeLevelEnd.Subscribe([self] {
        if (self) self->OnBeforeLevelEnd();
    });
    // The dump entry can be asked for after the manager is gone, in which case it is null.
    engine::StateDump::Register(DumpKey, [self]() -> nlohmann::ordered_json {
        if (!self) return nullptr;
        nlohmann::ordered_json chances = nlohmann::ordered_json::array();
        for (const auto& c : self->_interstitials)
            chances.push_back({{"level", c.level}, {"seconds", c.seconds}, {"shown", c.shown}});
        // Reads the field and not Events(), which would initialise the manager merely because a
        // dump was taken. Before initialisation sdkReady is therefore false.
        const VeskAdEvents* hub = self->adEvents;
        return {{"initialized", self->_isAdManagerInit},
                {"sdkReady", hub && hub->isInitialized},
                {"noAds", VeskAdEvents::IsNoAds()},
                {"allTimeFirstInterShowed", VeskAdEvents::IsAllTimeFirstInterShowed()},
                {"interstitials", chances},
                {"interstitialsClosed", self->_numberOfInterCounter},
                {"interstitialShowFailures", self->_interstitialShowFailures},
                {"rewardedClosed", self->_numberOfRewardedCounter}};
    });
    // With the flag off, initialisation waits for an Initialize call or for the first use of
    // Events().
    if (m_initializeOnAwake) AutoInit();
}

void AdManager::OnDestroy() {
    _tokens.Clear();
    _wrapperTokens.Clear();
    engine::StateDump::Unregister(DumpKey);
    // The result callback is a plain slot on the wrapper and not a token, so clearing the tokens
    // does not remove it. There may be no wrapper left by now.
    if (auto* wrapper = QVAdvertisementManager::StoredInstance()) wrapper->rewardedAdResultCallback = nullptr;
    VeskAdEvents::Of(gameObject().world()).Detach(this);
}

void AdManager::AutoInit() { Initialize(GameConstants::GetLegacyAdSdkKey()); }

void AdManager::Initialize(const std::string& /*legacyKey*/) {
    if (_isAdManagerInit) {
        logger.Log("AdManager Already Initialized");
        return;
    }
    // An Initialize call made before Awake keeps Awake from starting another.
    m_initializeOnAwake = false;
    logger = VLogger("AdManager", false);
    // Set before the wrapper starts, because Events() initialises for as long as this is null and
    // a callback that used it would come back in here.
    adEvents = &VeskAdEvents::Of(gameObject().world());
    QVAdvertisementManager* wrapper = QVAdvertisementManager::Instance(gameObject().world());
    wrapper->init(false);
    SubscribeWrapper(*wrapper);
    _isAdManagerInit = true;
    _levelInterstitial.Init();
}

// Relies on Initialize setting adEvents whenever it sets the initialised flag; otherwise AutoInit
// would return early and this would dereference null.
VeskAdEvents& AdManager::Events() {
    if (!adEvents) AutoInit();
    return *adEvents;
}

void AdManager::SubscribeWrapper(QVAdvertisementManager& wrapper) {
    engine::Ref<AdManager> self(this);
    // Wraps a member function without arguments as a callback that does nothing once the manager
    // is gone. The events belong to the wrapper class and not to one instance, so the tokens must
    // be kept and cleared in OnDestroy.
    auto call = [self](void (AdManager::*fn)()) {
        return [self, fn] {
            if (self) (self.get()->*fn)();
        };
    };
    using W = QVAdvertisementManager;
    _wrapperTokens += W::OnQuorvikAdsSdkInitializedEvent.Subscribe(call(&AdManager::OnQuorvikAdsSdkInitializedEvent));
    _wrapperTokens += W::OnQuorvikAdsAdLoadedEvent.Subscribe(call(&AdManager::OnBannerLoaded));
    _wrapperTokens += W::OnQuorvikAdsAdFailedEvent.Subscribe([self](std::string message) {
        if (self) self->OnBannerFailed(message);
    });
    _wrapperTokens += W::OnQuorvikAdsInterstitialShownEvent.Subscribe(call(&AdManager::OnInterstitialAdOpenedEvent));
    _wrapperTokens += W::OnQuorvikAdsInterstitialDismissedEvent.Subscribe(call(&AdManager::OnInterstitialAdClosedEvent));
    _wrapperTokens +=
        W::OnQuorvikAdsInterstitialAdShowFailedEvent.Subscribe(call(&AdManager::OnInterstitialAdShowFailedEvent));
    _wrapperTokens += W::OnQuorvikAdsRewardedVideoShownEvent.Subscribe(call(&AdManager::OnRewardedVideoAdOpenedEvent));
    _wrapperTokens += W::OnQuorvikAdsRewardedVideoClosedEvent.Subscribe(call(&AdManager::OnRewardedVideoAdClosedEvent));
    wrapper.rewardedAdResultCallback = [self](QVRewardedAdResult result) {
        if (self) self->OnRewardedAdResult(result);
    };
}

// --- The level road.

void AdManager::OnLevelStarted() {
    auto& remote = RemoteConfigUtility::GetInstance();
    // Not forced, so this is only a chance, and ShouldDisplayInterstitial has the last word.
    if (remote.GetBool(RemoteKey::LEVEL_END_AFTER_INTER)) DisplayInterstitial(false);
    // The level index counts from 0 and the remote value from 1: a value of 3 shows the button
    // from index 2 on.
    if (remote.GetFloat(RemoteKey::NO_ADS_BUTTON_ENABLE_LEVEL) <= static_cast<float>(VeskGameManager::GetLevelIndex() + 1))
        if (auto* noAds = UiManager::Get<NoAdsUiController>()) noAds->ShowAdButton();
}

void AdManager::OnBeforeLevelEnd() {
    if (RemoteConfigUtility::GetInstance().GetBool(RemoteKey::LEVEL_END_BEFORE_INTER)) DisplayInterstitial(false);
}

InterstitialDisplayController::Counters AdManager::LevelCounters() const {
    InterstitialDisplayController::Counters c;
    c.level = VeskGameManager::GetLevel();
    // Before a game flow exists, won and lost keep the defaults of Counters.
    if (IGameFlow* flow = GameSession::Of(gameObject().world()).FlowOrNull()) {
        c.won = flow->GetSeasonLevelComplete();
        c.lost = flow->GetSeasonLevelFail();
    }
    return c;
}

// --- Interstitials.

bool AdManager::ShouldDisplayInterstitial() {
    // May initialise the manager, so it comes before the readiness checks.
    VeskAdEvents& hub = Events();
    QVAdvertisementManager* wrapper = QVAdvertisementManager::Instance(gameObject().world());
    const bool isInitialized = hub.isInitialized;
    const bool isInterReady = wrapper && wrapper->isInterstitialReady();
    const bool isNoAds = VeskAdEvents::IsNoAds();
    const bool isFirstInterShowed = hub.isFirstInterShowed;
    // Active level rules replace the time gates altogether: the remote interstitial switch, the
    // first-ad time and the interval are not read on this path.
    if (_levelInterstitial.IsActive())
        return isInterReady && isInitialized && !isNoAds &&
               _levelInterstitial.ShouldDisplayInterstitialDueLevel(_lastAdDisplayedAt, Now(), LevelCounters());

    const bool remoteEnabled = RemoteBool(RemoteKey::ENABLE_INTERSTITIALS);
    const bool allTimeShowed = VeskAdEvents::IsAllTimeFirstInterShowed();
    // The wait for the first ad applies only until an interstitial has once been shown on this
    // installation.
    const bool firstTimeUp = Now() > RemoteSeconds(RemoteKey::FIRST_INTERSTITIAL_SECONDS) || allTimeShowed;
    logger.Log(fmt::format("is_all_time_first_inter_showed={0}", Bool(allTimeShowed)));
    logger.Log(fmt::format("Inter Ad requirements: master:{0}, remote_enabled:{1}, IsFirstInterTimeIsUp:{2}, "
                           "isInitialized:{3}, isInterReady:{4}, isNoAds:{5}, isFirstInterShowed:{6}",
                           Bool(true), Bool(remoteEnabled), Bool(firstTimeUp), Bool(isInitialized),
                           Bool(isInterReady), Bool(isNoAds), Bool(isFirstInterShowed)));
    // The comparison is strict: with a last ad at 100 and a frequency of 60, second 160 is still
    // too early and 161 passes. Until the run's first interstitial the interval does not hold
    // anything back.
    const bool intervalPassed =
        Now() > _lastAdDisplayedAt + RemoteSeconds(RemoteKey::INTERSTITIAL_FREQUENCY_SECONDS) || !isFirstInterShowed;
    return isInterReady && isInitialized && !isNoAds && remoteEnabled && firstTimeUp && intervalPassed;
}

void AdManager::DisplayInterstitial(bool isForced) {
    ++_interstitialRequests;
    logger.Log("Calling DisplayInterstitial method");
    bool go = ShouldDisplayInterstitial();
    // Forcing skips the no-ads, level and time gates, but an initialised SDK and a loaded ad are
    // still needed.
    if (!go && isForced) {
        QVAdvertisementManager* wrapper = QVAdvertisementManager::Instance(gameObject().world());
        go = Events().isInitialized && wrapper && wrapper->isInterstitialReady();
    }
    // Recorded before the early return, so refused chances reach the dump too. The shown flag
    // means allowed: a display that fails later raises _interstitialShowFailures and leaves this
    // entry as it is.
    _interstitials.push_back({VeskGameManager::GetLevel(), Now(), go});
    if (!go) return;
    engine::Ref<AdManager> self(this);
    // The ad-break screen may run this later, so it checks the manager again and reads the level
    // at that moment. The impression events go out just before the show call, not on the opened
    // callback.
    auto show = [self] {
        if (!self) return;
        const int level = VeskGameManager::GetLevel();
        VeskEvent::Event("int_ad_impression", level, nullptr);
        AnalyticsEvent("int_ad_impression", {{"level", int64_t{level}}});
        SocialAppEvent("int_ad_impression", {{"level", std::to_string(level)}});
        self->ShowInterstitialUnit();
    };
    if (auto* adBreak = AdBreakCanvasController::Instance())
        adBreak->Show(show);
    else
        show();
}

void AdManager::OnInterstitialAdOpenedEvent() {
    logger.Log("Interstitial displayed!");
    VeskAdEvents& hub = Events();
    // The first-ad event goes out ahead of the general one, and only while the hub has not yet
    // marked a first interstitial for this run.
    if (!hub.isFirstInterShowed) hub.InvokeOnFirstInterAdShowed();
    hub.InvokeOnInterAdShowed();
}

void AdManager::OnInterstitialAdClosedEvent() {
    logger.Log("Interstitial closed!");
    // The interval runs from the close, not the opening: an ad open from 100 to 130 with a
    // frequency of 60 holds the next one until after 190.
    _lastAdDisplayedAt = Now();
    if (auto* adBreak = AdBreakCanvasController::Instance()) adBreak->OnCompleteAd();
    // Counted up before the lookup, so the first closed ad is number 1, as in the milestone table.
    SendMilestone(false, ++_numberOfInterCounter);
    VeskEvent::SendSocialSdkInterWatchedEvent();
}

// No ad was seen: the ad break closes without its gold and the interval does not restart.
void AdManager::OnInterstitialAdShowFailedEvent() {
    logger.Log("Interstitial failed to show!");
    ++_interstitialShowFailures;
    if (auto* adBreak = AdBreakCanvasController::Instance()) adBreak->HideInstant();
}

void AdManager::SendMilestone(bool rewarded, int count) {
    const char* token = MilestoneToken(rewarded, count);
    // Counts between milestones have no token and end here. The caller has already raised its
    // counter, so a milestone reached without an attribution adapter is not sent later.
    if (IsBlank(token)) return;
    auto* core = DrovmarkCore::Instance();
    auto attribution = core ? core->GetAdapter<IAttributionDrovmarkAdapter>() : nullptr;
    if (attribution) attribution->TrackAttributionEvent(token);
}

// Restarts the interval from now without touching the interstitial counters.
void AdManager::UpdateAdWatchDate() { _lastAdDisplayedAt = Now(); }

void AdManager::AddRewardedInterCooldown() {
    const float cooldown = RemoteConfigUtility::GetInstance().GetFloat(RemoteKey::REWARDED_INTER_COOLDOWN);
    // Moves the last ad time itself, possibly into the future: a last ad at 100 and a cool-down of
    // 30 give 130, so a frequency of 60 holds until after 190. Repeated calls add up. The logged
    // total is measured from now and is negative when the last ad lies further back than the
    // cool-down.
    _lastAdDisplayedAt += cooldown;
    logger.Log(fmt::format("Rewarded inter cooldown delay {0}sec:Total {1} sec", cooldown,
                           _lastAdDisplayedAt - Now()));
}

void AdManager::ShowInterstitialUnit() {
    if (auto* wrapper = QVAdvertisementManager::Instance(gameObject().world()))
        wrapper->showInterstitial(InterstitialAdSource::Other);
}
