/*
 * Keeps the one ad manager of the game, runs its life from Awake to OnDestroy, and turns launch
 * ids, server config and remote values into the ad units in use. Awake stores the instance and
 * takes the SDK and bidder, Start begins mediation, and Init fills the unit sets, the post-bid
 * chains and the retry waits that the request code reads. Work for the main thread goes through a
 * locked queue that Update drains. Each full-screen format runs in post-bid, bid-floor or standard
 * mode, and UnitRole gives the names that logs and the state dump use in place of unit ids.
 */
#include "monetization/ad_kit/qv_advertisement_manager.h"

#include <cmath>
#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/state_dump.h"
#include "engine/time.h"
#include "engine/world.h"
#include "foundation/remote_read_names.h"
#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/drovmark_log.h"
#include "foundation/sdk/params.h"
#include "foundation/sdk/remote_config.h"
#include "monetization/ad_kit/ad_kit_services.h"
#include "monetization/ad_kit/ltv_manager.h"
#include "monetization/ad_kit/quorvik_ad_services.h"
#include "monetization/ad_kit/quorvik_event_utils.h"
#include "monetization/ad_kit/quorvik_ads_android.h"
#include "monetization/ad_kit/revenue_forwarding_utils.h"

// Read by name below.
static const RemoteReadNames::Names kReadNames{
    "qv_custom_banner_ad_unit_id_android", "qv_custom_interstitial_ad_unit_id_android",
    "qv_custom_rewarded_ad_unit_id_android", "rev_fw_threshold", "rev_fw_frequency_percentage"};

const char* UnitModeName(UnitMode mode) {
    switch (mode) {
        case UnitMode::Standard: return "standard";
        case UnitMode::BidFloor: return "bid_floor";
        case UnitMode::PostBid: return "post_bid";
    }
    // Reached only by a value outside the enum, which is reported as standard.
    return "standard";
}

// --- Instance and the main-thread queue.

QVAdvertisementManager* QVAdvertisementManager::StoredInstance() { return _instance.get(); }

QVAdvertisementManager* QVAdvertisementManager::Instance() {
    if (auto* stored = StoredInstance()) return stored;
    return Instance(engine::World::Current());
}

// Tries the stored instance, then one already in the world that is not stored yet, and creates an
// object only when both fail. Awake does the storing, so without the middle step a manager whose
// Awake has not run would get a duplicate.
QVAdvertisementManager* QVAdvertisementManager::Instance(engine::World& world) {
    if (auto* stored = StoredInstance()) return stored;
    if (auto* found = world.FindFirstObjectOfType<QVAdvertisementManager>()) return found;
    return world.CreateGameObject(ObjectName)->AddComponent<QVAdvertisementManager>();
}

QVAdvertisementManager::Actions& QVAdvertisementManager::ActionQueue() {
    // Shared by the whole process and built on first use, so actions can be queued before a
    // manager exists and stay there until one drains them.
    static Actions actions;
    return actions;
}

// An empty function is dropped here, so the drain can call what it takes without a check. The lock
// covers the push, which lets other threads queue work while the main thread drains.
void QVAdvertisementManager::ExecuteOnMainThread(std::function<void()> action) {
    if (!action) return;
    auto& q = ActionQueue();
    std::lock_guard lk(q.mu);
    q.items.push_back(std::move(action));
}

size_t QVAdvertisementManager::PendingActions() {
    auto& q = ActionQueue();
    std::lock_guard lk(q.mu);
    return q.items.size();
}

void QVAdvertisementManager::DrainActions() {
    auto& q = ActionQueue();
    // One at a time, so what an action queues runs in this same drain.
    while (true) {
        std::function<void()> next;
        {
            std::lock_guard lk(q.mu);
            if (q.items.empty()) return;
            next = std::move(q.items.front());
            // Taking from the front keeps the actions in the order they were queued. The loop ends
            // only on an empty queue, so an action must not queue itself again without a
            // condition.
            q.items.erase(q.items.begin());
        }
        engine::LogExceptions([&] { next(); }, "QVAdvertisementManager action");
    }
}

// Has to be called before the first TimerFactory call, because the factory chosen there is kept
// and the flag is not read again.
void QVAdvertisementManager::UseThreadTimers(bool on) { _useThreadTimers = on; }

const PeriodicTimerFactory& QVAdvertisementManager::TimerFactory() {
    if (_timerFactory) return _timerFactory;
    if (_useThreadTimers) {
        _timerFactory = StartThreadTimer;
    } else {
        // Frame timers have no thread of their own: they move on only when Update pumps them. The
        // source is a member because Update needs it for that.
        _frameTimers = std::make_unique<FrameTimerSource>();
        _timerFactory = _frameTimers->Factory();
    }
    return _timerFactory;
}

// --- Lifecycle.

void QVAdvertisementManager::Awake() {
    auto* stored = StoredInstance();
    if (stored && stored != this) {
        // A second wrapper goes at once and starts nothing: one subscription, one start-up.
        _duplicate = true;
        gameObject().world().Destroy(&gameObject());
        return;
    }
    _instance = engine::Ref<QVAdvertisementManager>(this);
    gameObject().world().DontDestroyOnLoad(&gameObject());
    // The callbacks below hold this reference and test it, so one that runs after the manager is
    // gone does nothing; the state dump then gets an empty value.
    engine::Ref<QVAdvertisementManager> self(this);
    _tokens += Drovmark::OnLevelCompleted.Subscribe([self] {
        if (self) self->OnLevelCompleted();
    });
    // Without a core the adapters stay as they were, and the rest of the start-up goes on.
    if (auto* core = DrovmarkCore::Instance()) {
        _attributionAdapter = core->GetAdapter<IAttributionDrovmarkAdapter>();
        _socialNetworkAdapter = core->GetAdapter<ISocialNetworkDrovmarkAdapter>();
        _halvoPublishingAdapter = core->GetAdapter<IHalvoPublishingDrovmarkAdapter>();
        _analyticsAdapter = core->GetAdapter<IAnalyticsDrovmarkAdapter>();
    }
    // InitInternal builds the unit sets, slots and chains from these ids, so they must be read
    // before Init is called.
    _ids = QuorvikMediationIds::FromLaunchOptions();
    _sdk = AdKitServices::Mediation();
    _bidder = AdKitServices::Bidder();
    InitAnalytics();
    QuorvikAdsAndroid::Init();
    engine::StateDump::Register(DumpKey, [self] { return self ? self->DumpState() : nlohmann::ordered_json(); });
}

// A snapshot for the state dump. Units appear by role name, and request times are rounded to
// milliseconds, so 3.14159 is written as 3.142.
nlohmann::ordered_json QVAdvertisementManager::DumpState() {
    nlohmann::ordered_json requests = nlohmann::ordered_json::array();
    for (const auto& r : _requests)
        requests.push_back({{"format", AdFormatName(r.format)},
                            {"unit", r.unit},
                            {"secondsAfterReady", std::round(r.secondsAfterReady * 1000.0) / 1000.0}});
    return {{"mediationStarted", _hasInitMediationStarted},
            {"mediationReady", _isMediationInitialized},
            {"mode", {{"interstitial", UnitModeName(InterstitialMode())}, {"rewarded", UnitModeName(RewardedMode())}}},
            {"readyUnits", ReadyUnits()},
            {"requests", std::move(requests)},
            {"banner", BannerDumpState()},
            {"locks",
             {{"firstInterstitial", {{"locked", _intTimer.locked()}, {"remaining", _intTimer.remaining()}}},
              {"firstBanner", {{"locked", _bannerDelayTimer.locked()}, {"remaining", _bannerDelayTimer.remaining()}}}}},
            {"unitEvents", _unitEvents},
            {"unitEventCounts", _unitEventCounts}};
}

void QVAdvertisementManager::Start() {
    if (_duplicate) return;
    _isAdFreeDay = QuorvikAdServices::CheckAdFreePeriod();
    InitMediation("consent_disabled");
    // The dynamic attribution events come from the publisher; until they answer none run.
    QuorvikEventUtils::GetInstance().FetchTokenLogicsFromEndpoint();
}

void QVAdvertisementManager::Update() {
    if (_duplicate) return;
    // Queued actions run before the timers are pumped, so a frame timer that fires in this frame
    // sees their effects.
    DrainActions();
    if (_frameTimers) _frameTimers->Pump(engine::Time::realtimeSinceStartupAsDouble());
}

void QVAdvertisementManager::OnDestroy() {
    if (_duplicate) return;
    // Timer threads and SDK callbacks end with the wrapper.
    _intTimer.Stop();
    _bannerDelayTimer.Stop();
    DetachSdk();
    _tokens.Clear();
    _floorTokens.Clear();
    // Only the manager that is still the stored one clears the instance and removes the dump
    // entry, so another that had taken its place would keep both.
    if (StoredInstance() == this) {
        _instance = {};
        engine::StateDump::Unregister(DumpKey);
    }
}

// --- Configuration.

void QVAdvertisementManager::init(bool) { Init(); }

// With no config given, the defaults of AdInitConfig apply. The event reports the three load
// choices as 1 or 0 and is sent before the set-up work.
void QVAdvertisementManager::Init(std::optional<AdInitConfig> config) {
    _adInitConfig = config.value_or(AdInitConfig{});
    Params params = Params::New()
                        .Set("load_interstitial", _adInitConfig.loadInterstitial ? 1 : 0)
                        .Set("load_rewarded", _adInitConfig.loadRewarded ? 1 : 0)
                        .Set("load_banner", _adInitConfig.loadBanner ? 1 : 0);
    Drovmark::Event("ads_init", -1, &params);
    InitInternal();
}

void QVAdvertisementManager::InitInternal() {
    _appKey = _ids.AppKey;
    auto* core = DrovmarkCore::Instance();
    // Null when there is no core or the open response carries no ad config. The four flags below
    // then all come out false, and no bid-floor mode is on.
    const AdConfig* ad = core && core->openResponse.ad_config ? &*core->openResponse.ad_config : nullptr;
    _isBidFloorEnabled = ad && ad->bidfloor_enabled;
    _isBidFloorIntEnabled = ad && ad->bidfloor_int_enabled;
    _isBidFloorRwEnabled = ad && ad->bidfloor_rw_enabled;
    _isBidFloorTestFlowEnabled = ad && ad->bidfloor_test_flow_enabled;
    // Must come before the unit sets are filled: it can switch the test flow off, and the choice
    // between test and normal ids below reads that flag.
    ValidateBidFloorTestIds();

    auto& remote = RemoteConfig::GetInstance();
    // An empty remote value counts as not set, so a blank entry in the remote config cannot wipe
    // out a built-in unit id.
    auto unit = [&](const char* key, const std::string& builtIn) {
        std::string id = remote.Get(key, builtIn);
        return id.empty() ? builtIn : id;
    };
    _bannerAdUnit = unit("qv_custom_banner_ad_unit_id_android", _ids.BannerAdUnitAndroid);
    _interstitial.standard = unit("qv_custom_interstitial_ad_unit_id_android", _ids.InterstitialAdUnitAndroid);
    _rewarded.standard = unit("qv_custom_rewarded_ad_unit_id_android", _ids.RewardedAdUnitAndroid);
    if (_isBidFloorTestFlowEnabled) {
        // The sets are filled by position: standard, high, mid, normal. The standard id just
        // resolved is passed back in, so the test flow replaces the other three and leaves it
        // alone.
        _interstitial = {_interstitial.standard, _ids.TestInterstitialHighAdUnitAndroid,
                         _ids.TestInterstitialMidAdUnitAndroid, _ids.TestInterstitialNormalAdUnitAndroid};
        _rewarded = {_rewarded.standard, _ids.TestRewardedHighAdUnitAndroid, _ids.TestRewardedMidAdUnitAndroid,
                     _ids.TestRewardedNormalAdUnitAndroid};
    } else {
        _interstitial = {_interstitial.standard, _ids.InterstitialHighAdUnitAndroid, _ids.InterstitialMidAdUnitAndroid,
                         _ids.InterstitialNormalAdUnitAndroid};
        _rewarded = {_rewarded.standard, _ids.RewardedHighAdUnitAndroid, _ids.RewardedMidAdUnitAndroid,
                     _ids.RewardedNormalAdUnitAndroid};
    }
    _bidderAppId = _ids.BidderAppIdAndroid;
    _bidderBannerSlotId = _ids.BidderBannerSlotIdAndroid;
    _bidderInterstitialVideoSlotId = _ids.BidderInterstitialVideoSlotIdAndroid;
    _bidderRewardedVideoSlotId = _ids.BidderRewardedVideoSlotIdAndroid;
    InitializePostBidFlow();

    // Cleared first, so a second Init replaces the waits instead of adding to them. Text that is
    // not a number becomes 0, a retry with no added wait: "5", "x", "20" gives 5, 0, 20.
    _timers.clear();
    for (const auto& text : QuorvikAdServices::GetAdConfigList("retry_periods", defaultTimerList))
        _timers.push_back(RemoteConfig::ParseInt(text).value_or(0));

    RevenueForwardingUtils::GetInstance(remote.GetDouble("rev_fw_threshold", 1000),
                                        remote.GetInt("rev_fw_frequency_percentage", 10));
    LtvManager::GetInstance();
    _ltvManager = true;
}

// Returns false only when it has just turned the test flow off; true also covers a flow that was
// not on. One empty id is enough to disable the flow for both formats.
bool QVAdvertisementManager::ValidateBidFloorTestIds() {
    if (!_isBidFloorTestFlowEnabled) return true;
    const std::pair<const char*, const std::string*> ids[] = {
        {"TestInterstitialHighAdUnitAndroid", &_ids.TestInterstitialHighAdUnitAndroid},
        {"TestInterstitialMidAdUnitAndroid", &_ids.TestInterstitialMidAdUnitAndroid},
        {"TestInterstitialNormalAdUnitAndroid", &_ids.TestInterstitialNormalAdUnitAndroid},
        {"TestRewardedHighAdUnitAndroid", &_ids.TestRewardedHighAdUnitAndroid},
        {"TestRewardedMidAdUnitAndroid", &_ids.TestRewardedMidAdUnitAndroid},
        {"TestRewardedNormalAdUnitAndroid", &_ids.TestRewardedNormalAdUnitAndroid},
    };
    std::string missing;
    for (auto& [name, id] : ids)
        if (id->empty()) missing += std::string(name) + ",";
    if (missing.empty()) {
        Drovmark::Event("bidfloor_test_flow_enabled", -1);
        return true;
    }
    // Each name was added with a comma after it, so the last comma is cut: "A,B," is logged and
    // sent as "A,B". The list cannot be empty here, because that case has returned above.
    missing.pop_back();
    DrovmarkLog::Log("BIDFLOOR", "Bid floor test flow disabled due to missing IDs: " + missing);
    Params params = Params::New().Set("missing_ids", missing);
    Drovmark::Event("bidfloor_test_flow_disabled", -1, &params);
    _isBidFloorTestFlowEnabled = false;
    return false;
}

// Builds both chains anew from the ad config and the built-in post-bid ids. Without an ad config
// the server part is passed as nullopt, and TryFromAdChain decides whether there is a chain at
// all.
void QVAdvertisementManager::InitializePostBidFlow() {
    auto* core = DrovmarkCore::Instance();
    const AdConfig* ad = core && core->openResponse.ad_config ? &*core->openResponse.ad_config : nullptr;
    // The old floor subscriptions go before their managers are replaced, so a second Init does not
    // leave handlers of the earlier chains in the list.
    _floorTokens.Clear();
    _interstitialPostBidManager = CreatePostBidManager(
        PostbidResolvedChain::TryFromAdChain(ad ? ad->postbid_interstitial : std::nullopt,
                                             _ids.PostbidInterstitialAndroidAdunitA,
                                             _ids.PostbidInterstitialAndroidAdunitB,
                                             _ids.PostbidInterstitialAndroidAdunitC, "postbid_interstitial"),
        AdFormat::Interstitial, _interstitialPostBidConfig);
    _rewardedPostBidManager = CreatePostBidManager(
        PostbidResolvedChain::TryFromAdChain(ad ? ad->postbid_rewarded : std::nullopt,
                                             _ids.PostbidRewardedAndroidAdunitA, _ids.PostbidRewardedAndroidAdunitB,
                                             _ids.PostbidRewardedAndroidAdunitC, "postbid_rewarded"),
        AdFormat::Rewarded, _rewardedPostBidConfig);
}

std::unique_ptr<PostBidAdUnitManager> QVAdvertisementManager::CreatePostBidManager(
    const std::optional<PostbidResolvedChain>& chain, AdFormat format, PostBidConfig& config) {
    // Written through the reference into the manager's own member, even when no chain is made,
    // because the post-bid checks read that member later.
    config = PostBidConfig::FromChain(chain);
    // Null here is a normal result: ActiveChain then gives no chain, and the format uses its plain
    // units.
    if (!config.IsFlowActive()) return nullptr;
    auto manager = std::make_unique<PostBidAdUnitManager>(config);
    engine::Ref<QVAdvertisementManager> self(this);
    const std::string text =
        format == AdFormat::Interstitial ? "Applied interstitial eCPM floor: unit " : "Applied rewarded eCPM floor: unit ";
    // The chain only announces a floor; this handler passes it to the SDK as an extra parameter of
    // the unit. Format and text are captured by value because the handler outlives this call, and
    // the token is kept in _floorTokens so the next set-up can drop it.
    _floorTokens += manager->OnApplyFloorPrice.Subscribe(
        [self, format, text](const std::string& id, const std::string& key, const std::string& value) {
            if (!self) return;
            if (self->_sdk) self->_sdk->SetUnitExtraParameter(format, id, key, value);
            DrovmarkLog::Log("POSTBID", text + self->UnitRole(format, id) + " : " + value + "$");
        });
    DrovmarkLog::Log("POSTBID", "Floor units: " + config.Describe());
    return manager;
}

// Logs an error each time it is asked too early, so it suits a guard on an ad call better than a
// check made each frame.
bool QVAdvertisementManager::IsMediationReady() const {
    if (_isMediationInitialized) return true;
    engine::Log::Error(NotInitializedError);
    return false;
}

bool QVAdvertisementManager::IsInterstitialPostBidActive() const {
    return _interstitialPostBidConfig.PostBidEnabled && _interstitialPostBidManager;
}

bool QVAdvertisementManager::IsRewardedPostBidActive() const {
    return _rewardedPostBidConfig.PostBidEnabled && _rewardedPostBidManager;
}

// Post-bid wins over the bid floor. The floor needs both the general flag and the one for this
// format: with the general flag on and the interstitial one off, the mode is standard.
// RewardedMode follows the same rule with its own flag.
UnitMode QVAdvertisementManager::InterstitialMode() const {
    if (IsInterstitialPostBidActive()) return UnitMode::PostBid;
    return _isBidFloorEnabled && _isBidFloorIntEnabled ? UnitMode::BidFloor : UnitMode::Standard;
}

UnitMode QVAdvertisementManager::RewardedMode() const {
    if (IsRewardedPostBidActive()) return UnitMode::PostBid;
    return _isBidFloorEnabled && _isBidFloorRwEnabled ? UnitMode::BidFloor : UnitMode::Standard;
}

// Any format but rewarded gets the interstitial set, so banners have to be handled before this
// call, as UnitRole does.
const QVAdvertisementManager::UnitSet& QVAdvertisementManager::Units(AdFormat format) const {
    return format == AdFormat::Rewarded ? _rewarded : _interstitial;
}

// The chain's own name comes first, so a unit that is in both the chain and the plain set is
// reported by its chain name. In the plain set the first match wins, in the order standard, high,
// mid, normal, and an unknown id becomes "other".
std::string QVAdvertisementManager::UnitRole(AdFormat format, const std::string& unitId) const {
    if (format == AdFormat::Banner) return unitId == _bannerAdUnit ? "banner" : "other";
    auto* manager = format == AdFormat::Rewarded ? _rewardedPostBidManager.get() : _interstitialPostBidManager.get();
    if (manager)
        if (auto* unit = manager->GetUnit(unitId)) return unit->PostbidAdUnitName;
    const UnitSet& units = Units(format);
    if (unitId == units.standard) return "standard";
    if (unitId == units.high) return "high";
    if (unitId == units.mid) return "mid";
    if (unitId == units.normal) return "normal";
    return "other";
}
