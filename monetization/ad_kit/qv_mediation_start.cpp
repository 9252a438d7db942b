// The wrapper's mediation start: from the first frame to the SDK's ready callback, the
// first loads and the init events.
#include <fmt/format.h>

#include <memory>

#include "engine/time.h"
#include "foundation/remote_read_names.h"
#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/drovmark_log.h"
#include "foundation/sdk/remote_config.h"
#include "foundation/sdk/utils.h"
#include "monetization/ad_kit/drovmark_compliance_manager.h"
#include "monetization/ad_kit/qv_advertisement_manager.h"

// Read by name below.
static const RemoteReadNames::Names kReadNames{"kelvash_ads_verbose_logging_enabled", "mediation_debugger_enabled",
                                               "attribution_id_timeout"};

namespace {

constexpr const char* kMediation = "MEDIATION";

}  // namespace

// What the SDK reports, from whatever thread it reports on, is queued for the main thread;
// the wrapper may be gone by the time it runs.
class QVAdvertisementManager::Listener : public IAdMediationListener {
public:
    // The handle can turn empty while reports are still queued, which is why it is tested again
    // before use.
    explicit Listener(engine::Ref<QVAdvertisementManager> owner) : _owner(std::move(owner)) {}

    void OnSdkInitialized(const MediationSdkConfiguration& config) override {
        Post([config](QVAdvertisementManager& w) { w.OnSdkInitializedEvent(config); });
    }
    // A format that is neither interstitial nor rewarded is handled as a banner, here and in the
    // load-failure and click reports.
    void OnAdLoaded(AdFormat format, const std::string& unitId, const MediationAdInfo& info) override {
        // Captures by value, as the SDK's references may end with this call while the task runs
        // later. The wrapper arrives as a parameter, so the task does not need the listener to be
        // alive.
        Post([=](QVAdvertisementManager& w) {
            if (format == AdFormat::Interstitial) w.OnInterstitialLoadedEvent(unitId, info);
            else if (format == AdFormat::Rewarded) w.OnRewardedVideoLoadedEvent(unitId, info);
            else w.OnBannerLoaded(unitId, info);
        });
    }
    void OnAdLoadFailed(AdFormat format, const std::string& unitId, const MediationErrorInfo& error) override {
        Post([=](QVAdvertisementManager& w) {
            if (format == AdFormat::Interstitial) w.OnInterstitialFailedEvent(unitId, error);
            else if (format == AdFormat::Rewarded) w.OnRewardedVideoFailedEvent(unitId, error);
            else w.OnBannerLoadFailed(unitId, error);
        });
    }
    // Banner reports have no branch here, nor in the display-failure and hidden reports, so they
    // are dropped.
    void OnAdDisplayed(AdFormat format, const std::string& unitId, const MediationAdInfo& info) override {
        Post([=](QVAdvertisementManager& w) {
            if (format == AdFormat::Interstitial) w.OnInterstitialShownEvent(unitId, info);
            else if (format == AdFormat::Rewarded) w.OnRewardedVideoShownEvent(unitId, info);
        });
    }
    void OnAdDisplayFailed(AdFormat format, const std::string& unitId, const MediationErrorInfo& error,
                           const MediationAdInfo& info) override {
        Post([=](QVAdvertisementManager& w) {
            if (format == AdFormat::Interstitial) w.OnInterstitialFailedToShowEvent(unitId, error, info);
            else if (format == AdFormat::Rewarded) w.OnRewardedVideoFailedToPlayEvent(unitId, error, info);
        });
    }
    void OnAdHidden(AdFormat format, const std::string& unitId, const MediationAdInfo& info) override {
        Post([=](QVAdvertisementManager& w) {
            if (format == AdFormat::Interstitial) w.OnInterstitialDismissedEvent(unitId, info);
            else if (format == AdFormat::Rewarded) w.OnRewardedVideoClosedEvent(unitId, info);
        });
    }
    void OnAdClicked(AdFormat format, const std::string& unitId, const MediationAdInfo& info) override {
        Post([=](QVAdvertisementManager& w) {
            if (format == AdFormat::Interstitial) w.OnInterstitialClickedEvent(unitId, info);
            else if (format == AdFormat::Rewarded) w.OnRewardedVideoClickedEvent(unitId, info);
            else w.OnBannerClicked(unitId, info);
        });
    }
    void OnRewardReceived(const std::string& unitId, const MediationReward& reward,
                          const MediationAdInfo& info) override {
        Post([=](QVAdvertisementManager& w) { w.OnRewardedVideoReceivedRewardEvent(unitId, reward, info); });
    }
    // One handler takes the revenue of every format, so the format's name goes along to tell them
    // apart.
    void OnAdRevenuePaid(AdFormat format, const std::string& unitId, const MediationAdInfo& info) override {
        Post([=](QVAdvertisementManager& w) { w.OnImpressionTrackedEvent(unitId, info, QVFormatName(format)); });
    }
    void OnBannerExpanded(const std::string& unitId, const MediationAdInfo& info) override {
        Post([=](QVAdvertisementManager& w) { w.OnBannerExpanded(unitId, info); });
    }
    void OnBannerCollapsed(const std::string& unitId, const MediationAdInfo& info) override {
        Post([=](QVAdvertisementManager& w) { w.OnBannerCollapsed(unitId, info); });
    }

private:
    // Carries a report from the SDK's thread to the main thread, where the wrapper's state can be
    // changed without locks in the handlers.
    template <class F>
    void Post(F&& f) {
        // Copied into a local so that the task holds its own handle. Capturing the member would
        // capture the listener itself, which may be destroyed before the task runs.
        engine::Ref<QVAdvertisementManager> owner = _owner;
        ExecuteOnMainThread([owner, f = std::forward<F>(f)] {
            // Tested when the task runs and not when it is queued, because the wrapper can go away
            // in between.
            if (owner) f(*owner);
        });
    }
    engine::Ref<QVAdvertisementManager> _owner;
};

// Defined after the listener class because a unique_ptr to it needs the complete type when it is
// destroyed.
QVAdvertisementManager::QVAdvertisementManager() = default;
QVAdvertisementManager::~QVAdvertisementManager() = default;

// Starts the mediation once; further calls are logged and ignored. Settings go to the SDK before
// it is initialized, and the rest of the start continues in OnSdkInitializedEvent when the SDK
// reports back. The consent text is only logged here, while the choices themselves arrive through
// the subscriptions made at the end.
void QVAdvertisementManager::InitMediation(const std::string& consent) {
    auto* core = DrovmarkCore::Instance();
    // Checked before the started flag is set, so a call refused by the config does not use up the
    // one start.
    if (core && core->openResponse.internal_config && core->openResponse.internal_config->ads_disabled) {
        DrovmarkLog::Log(kMediation, "Ads are disabled via config");
        return;
    }
    if (_hasInitMediationStarted) {
        DrovmarkLog::Log(kMediation, "Mediation initialization already started");
        return;
    }
    DrovmarkLog::Log(kMediation, "Starting mediation initialization with consent: " + consent);
    _hasInitMediationStarted = true;
    _isMediationInitialized = false;
    if (!_sdk) {
        DrovmarkLog::LogError(kMediation, "No ad mediation SDK to start");
        return;
    }
    ExcludeBidFloorUnits();
    StartBidder();
    _sdk->SetSdkKey(_appKey);
    _sdk->SetVerboseLogging(RemoteConfig::GetInstance().GetBool("kelvash_ads_verbose_logging_enabled", false));
    // Runs alongside the start, since the attribution id may come long after the SDK is up.
    StartRoutine(AttributionIdWhenReady());
    SetSegmentTargeting();
    // The listener goes on before the start, so no report of it is missed.
    _listener = std::make_unique<Listener>(engine::Ref<QVAdvertisementManager>(this));
    _sdk->SetListener(_listener.get());
    _sdk->Initialize();
    SubscribeConsent();
}

// The order matters: the SDK holds a plain pointer to the listener, so it must let go before the
// object is destroyed. Tasks already queued keep their own handle to the wrapper and do not touch
// the listener.
void QVAdvertisementManager::DetachSdk() {
    // Waits for a report in flight on the SDK's thread; none comes after.
    if (_sdk) _sdk->SetListener(nullptr);
    _listener.reset();
}

// Joins the ids of both formats into one comma-separated value, such as "HI,MI,NI,HR,MR,NR". It
// uses the SDK without a null test, so it must be called after the one in InitMediation.
void QVAdvertisementManager::ExcludeBidFloorUnits() {
    if (!_isBidFloorEnabled) return;
    auto triple = [](const UnitSet& u) {
        // A format with no bid-floor units adds nothing, not even its commas.
        if (u.high.empty() && u.mid.empty() && u.normal.empty()) return std::string();
        return u.high + "," + u.mid + "," + u.normal;
    };
    // One setting for both formats: the rewarded list joins the interstitial one.
    std::string value = triple(_interstitial);
    const std::string rewarded = triple(_rewarded);
    // The joining comma is added only when interstitial ids come before it, so a list with
    // rewarded ids alone does not start with one.
    if (!rewarded.empty()) value += (value.empty() ? "" : ",") + rewarded;
    if (!value.empty()) _sdk->SetExtraParameter("disable_b2b_ad_unit_ids", value);
}

// The bidder is optional: without an app id or a bidder object the mediation starts without it.
void QVAdvertisementManager::StartBidder() {
    if (_bidderAppId.empty() || !_bidder) return;
    _bidder->Initialize(_bidderAppId);
    _bidder->SetMediationNetwork();
    _bidder->SetCustomMraidPolicy();
    _bidder->SetSupportedMraidVersions({"1.0", "2.0", "3.0"});
}

// The tokens are kept with the wrapper's others, and the callbacks test their handle because a
// consent change can outlive the wrapper.
void QVAdvertisementManager::SubscribeConsent() {
    auto* core = DrovmarkCore::Instance();
    // Without a core, a default response is passed, so the subscriptions are made either way.
    auto& consent = DrovmarkComplianceManager::GetInstance(core ? core->openResponse : OpenResponse{});
    engine::Ref<QVAdvertisementManager> self(this);
    _tokens += consent.OnCCPAStateChangeEvent.Subscribe([self](bool accepted) {
        if (self) self->OnOnCCPAStateChangeEvent(accepted);
    });
    _tokens += consent.OnGDPRStateChangeEvent.Subscribe([self](bool accepted) {
        if (self) self->OnOnGDPRStateChangeEvent(accepted);
    });
}

void QVAdvertisementManager::OnOnCCPAStateChangeEvent(bool accepted) {
    // The meaning is reversed: accepting gives a do-not-sell value of false, and declining gives
    // true.
    if (_sdk) _sdk->SetDoNotSell(!accepted);
}

void QVAdvertisementManager::OnOnGDPRStateChangeEvent(bool accepted) {
    if (_sdk) _sdk->SetHasUserConsent(accepted);
}

// Passes the user id to the SDK once the attribution id is known. It shares the core's id and the
// wait-over flag with SendSdkInitEvents, which fetches the id and sets the flag.
engine::Routine QVAdvertisementManager::AttributionIdWhenReady() {
    if (!_attributionAdapter) co_return;
    // Until the id is known, or the init events stopped waiting for it: never for ever.
    engine::WaitUntil wait{[this] {
        // Looked up on each poll, because the core may disappear during the wait; that ends the
        // wait too.
        auto* core = DrovmarkCore::Instance();
        return !core || !core->adid.empty() || _attributionWaitOver;
    }};
    co_await wait;
    auto* core = DrovmarkCore::Instance();
    // The wait can also end by time-out or with the core gone, so the id is tested again. A user
    // "u1" with the id "a1" is sent as "u1|a1"; without an id nothing is set.
    if (core && !core->adid.empty() && _sdk) _sdk->SetUserId(core->userId + "|" + core->adid);
}

// Gives the format's units their "not loaded" entries. A configured chain takes the place of the
// bid-floor set, and a format with neither gets no entries, as its standard unit is not tracked in
// the map.
void QVAdvertisementManager::FillUnitStatus(AdFormat format) {
    const bool rewarded = format == AdFormat::Rewarded;
    auto& status = rewarded ? _rewardedAdUnitIdStatus : _interstitialAdUnitIdStatus;
    const std::string error = rewarded ? "Error adding rewarded ad unit IDs: " : "Error adding interstitial ad unit IDs: ";
    auto add = [&](const std::string& id, const char* filter) {
        // The wrapper runs its own retry waits, so the SDK's are turned off for these units;
        // otherwise both would request the same unit after a failure.
        if (_sdk) _sdk->SetUnitExtraParameter(format, id, "disable_auto_retries", "true");
        // For a repeated id, emplace changes nothing and reports false, so the first entry stays
        // and the repeat is logged.
        if (!status.emplace(id, false).second)
            DrovmarkLog::LogError(filter, error + "a unit is listed twice (" + UnitRole(format, id) + ")");
    };
    auto* manager = rewarded ? _rewardedPostBidManager.get() : _interstitialPostBidManager.get();
    if (manager && !manager->Config.Units.empty()) {
        for (const auto& unit : manager->Config.Units)
            if (!unit.Id.empty()) add(unit.Id, "POSTBID");
        return;
    }
    const UnitSet& units = Units(format);
    if (!_isBidFloorEnabled || (units.high.empty() && units.mid.empty() && units.normal.empty())) return;
    // A duplicate is logged and the other units still get their entry.
    for (const std::string* id : {&units.high, &units.mid, &units.normal}) add(*id, "QVADS-EVENTS");
}

// The unit maps are filled before the load routine starts, so its first request finds them ready.
// That request comes a second later, after the initialized flag and times below are set.
void QVAdvertisementManager::OnSdkInitializedEvent(const MediationSdkConfiguration&) {
    FillUnitStatus(AdFormat::Interstitial);
    FillUnitStatus(AdFormat::Rewarded);
    StartRoutine(LoadAdsAfterInitialization());
    _isMediationInitialized = true;
    _mediationInitializeTime = Utils::Timestamp();
    _mediationReadyRealtime = engine::Time::realtimeSinceStartupAsDouble();
    StartRoutine(SendSdkInitEvents());
    if (RemoteConfig::GetInstance().GetBool("mediation_debugger_enabled", false) && _sdk) _sdk->ShowMediationDebugger();
}

// Spreads the first loads: the interstitial after one second, then the rewarded ad and the banner
// after two. The waits use real time, so a paused game does not hold them up.
engine::Routine QVAdvertisementManager::LoadAdsAfterInitialization() {
    InitInterstitialRules();
    InitBannerRules();
    co_await engine::WaitForSecondsRealtime{1.f};
    if (_adInitConfig.loadInterstitial) {
        std::string unit = _interstitial.standard;
        if (IsInterstitialPostBidActive()) {
            // An active chain without a first unit leaves the standard unit in place.
            if (auto* first = _interstitialPostBidManager->GetChainFirstUnit()) unit = first->Id;
        } else if (_isBidFloorEnabled) {
            DrovmarkLog::Log("Bidfloor test: ", "First Request - high");
            // The general bid-floor switch is not enough: the format's own switch must be on as
            // well, or the standard unit is requested.
            if (_isBidFloorIntEnabled) unit = _interstitial.high;
        }
        RequestInterstitial(unit);
    }
    // Waits even when no interstitial was requested, so the rewarded load keeps its place at two
    // seconds.
    co_await engine::WaitForSecondsRealtime{1.f};
    if (_adInitConfig.loadRewarded) {
        std::string unit = _rewarded.standard;
        if (IsRewardedPostBidActive()) {
            if (auto* first = _rewardedPostBidManager->GetChainFirstUnit()) unit = first->Id;
        } else if (_isBidFloorEnabled && _isBidFloorRwEnabled) {
            unit = _rewarded.high;
        }
        RequestRewardedAd(unit);
    }
    if (_adInitConfig.loadBanner) loadBanner(false);
    _bannerBackgroundColor = "#ffffff";
}

// Holds the init event and the game's callback back until the attribution id arrives or the
// time-out passes. Without a core or an attribution adapter, both go out with no wait.
engine::Routine QVAdvertisementManager::SendSdkInitEvents() {
    const float timeout = RemoteConfig::GetInstance().GetFloat("attribution_id_timeout", 1.f);
    auto* core = DrovmarkCore::Instance();
    if (core && _attributionAdapter) {
        // Shared with the callback, which may come after the time-out, when a plain local of this
        // routine would be gone.
        auto adid = std::make_shared<std::string>();
        _attributionAdapter->GetAdid([adid](const std::string& id) {
            *adid = id;
            // An id that arrives late is still stored in the core, even though the init events
            // have already been sent.
            if (auto* c = DrovmarkCore::Instance()) c->adid = id;
        });
        // Real frame time, so a paused game (time scale 0) still reaches the time-out.
        double waited = 0;
        // The time is checked once a frame, so the wait can run over by part of one: with a
        // time-out of 1 second and frames of 0.4, it ends after the third, at 1.2.
        while (adid->empty() && waited < timeout) {
            co_await engine::NextFrame{};
            waited += engine::Time::unscaledDeltaTime();
        }
        if (waited >= timeout)
            DrovmarkLog::LogError("ATTRIBUTION", fmt::format("ADID fetch timed out after {} seconds", timeout));
    }
    // Releases AttributionIdWhenReady, which would otherwise keep polling for an id that may not
    // come. It is set on every path to this point, with or without an id.
    _attributionWaitOver = true;
    Drovmark::Event("OnSdkInitializedEvent", -1);
    OnQuorvikAdsSdkInitializedEvent();
}
