// The wrapper's banner: one banner unit at the bottom centre, asked for no sooner than 2 s
// after the SDK became ready, bid for by the bidder when it has a banner slot, retried on
// failure at the retry delays and shown at once when automatic showing is on.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/log.h"
#include "engine/time.h"
#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/drovmark_log.h"
#include "foundation/sdk/qv_ad_format.h"
#include "monetization/ad_kit/ilrd.h"
#include "monetization/ad_kit/quorvik_ads_android.h"
#include "monetization/ad_kit/qv_advertisement_manager.h"

namespace {

constexpr const char* kEvents = "QVADS-EVENTS";

std::string Describe(const MediationAdInfo& info) {
    return "network=" + info.NetworkName + " placement=" + info.Placement + " creative=" + info.CreativeIdentifier;
}

std::string Describe(const MediationErrorInfo& error) {
    return "code=" + std::to_string(error.Code) + " " + error.CodeName + " " + error.Message;
}

}  // namespace

// Accepts a # with 3, 4, 6 or 8 hex digits, or one of the listed names in upper or lower case.
// #0a0B0c80 has 8 digits and passes, #12345 has 5 and fails, and ffffff without its # is looked up
// as a name and fails.
bool QVAdvertisementManager::IsHtmlColour(const std::string& text) {
    if (text.empty()) return false;
    if (text[0] == '#') {
        const size_t digits = text.size() - 1;
        if (digits != 3 && digits != 4 && digits != 6 && digits != 8) return false;
        // The parameter is unsigned char because isxdigit, like tolower below, is undefined for
        // negative values, which a plain char may hold.
        return std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
    }
    static const char* const kNames[] = {"red",  "cyan",   "blue",  "darkblue", "lightblue", "purple", "yellow",
                                         "lime", "fuchsia", "white", "silver",   "grey",      "gray",   "black",
                                         "orange", "brown", "maroon", "green",   "olive",     "navy",   "teal",
                                         "aqua", "magenta"};
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* n) { return lower == n; });
}

// Starts the load and returns; the banner itself comes later through LoadBannerAsync. Before
// mediation is ready the call is dropped, not queued, and the automatic showing choice stays as it
// was.
void QVAdvertisementManager::loadBanner(bool autoShow) {
    if (!IsMediationReady()) return;
    StartRoutine(LoadBannerAsync());
    // OnBannerLoaded reads this when a banner arrives, so the latest load decides for one still on
    // its way.
    _isBannerAutoShowEnabled = autoShow;
}

engine::Routine QVAdvertisementManager::LoadBannerAsync() {
    if (!_isMediationInitialized) {
        engine::WaitUntil ready{[this] { return _isMediationInitialized; }};
        co_await ready;
    }
    // Never within 2 s of the SDK becoming ready: a full 2 s, counted in whole milliseconds.
    const double sinceReady = engine::Time::realtimeSinceStartupAsDouble() - _mediationReadyRealtime;
    // Asked for 0.5 s after ready, the request goes out at about 2.5 s, since the wait is not cut
    // to the time remaining. An age of 2.0004 s rounds to 2000 and still waits; 2.001 s goes
    // straight on.
    if (std::llround(sinceReady * 1000.0) <= 2000) co_await engine::WaitForSecondsRealtime{2.f};
    RequestBanner();
    // SetBannerBackground stores any text and the check comes here, so a bad colour skips this one
    // call and the banner still loads.
    if (_sdk && IsHtmlColour(_bannerBackgroundColor)) _sdk->SetBannerBackgroundColor(_bannerAdUnit, _bannerBackgroundColor);
}

void QVAdvertisementManager::RequestBanner() {
    DrovmarkLog::Log(kEvents, "RequestBanner");
    // The cycle number moves on before the request is recorded, so the request and the callbacks
    // that answer it share one number until the next request.
    ++bannerAdCycleId;
    RecordRequest(AdFormat::Banner, _bannerAdUnit);
    SendUnitRecord("OnBannerRequested", AdFormat::Banner,
                   Ilrd::CreateIlrd(_bannerAdUnit, QVAdFormat::Banner, bannerAdCycleId));
    if (_halvoPublishingAdapter) _halvoPublishingAdapter->LogAdLoadEvent(_bannerAdUnit);
    if (!_sdk) return;
    // Without a slot or a bidder there is no bid to wait for, and the banner is created within
    // this call.
    if (_bidderBannerSlotId.empty() || !_bidder) {
        CreateMediationBannerAd();
        return;
    }
    // Every banner asks the bidder again; a failed bid never holds the banner back.
    engine::Ref<QVAdvertisementManager> self(this);
    // The bidder answers through one of two callbacks, which test self before touching the
    // wrapper. Each sets its result on the unit under its own name before the banner is created,
    // and both end in CreateMediationBannerAd.
    _bidder->RequestBannerBid(
        320, 50, _bidderBannerSlotId,
        [self](std::shared_ptr<BidResponse> response) {
            if (!self) return;
            DrovmarkLog::Log(kEvents, "Bidder banner response: " + (response ? response->Description : std::string()));
            if (self->_sdk) self->_sdk->SetUnitLocalExtraParameter(AdFormat::Banner, self->_bannerAdUnit, "bidder_ad_response", response);
            self->CreateMediationBannerAd();
        },
        [self](std::shared_ptr<BidError> error) {
            DrovmarkLog::Log(kEvents, "Bidder banner error: " + (error ? error->Message : std::string()));
            if (!self) return;
            if (self->_sdk) self->_sdk->SetUnitLocalExtraParameter(AdFormat::Banner, self->_bannerAdUnit, "bidder_ad_error", error);
            self->CreateMediationBannerAd();
        });
}

void QVAdvertisementManager::CreateMediationBannerAd() {
    if (!_sdk) return;
    // A retry or a second load replaces the banner: the one before goes first, so one exists.
    if (_bannerCreated) destroyBanner();
    _sdk->CreateBanner(_bannerAdUnit, BannerPosition::BottomCenter);
    _bannerCreated = true;
    // Counts creations and is not lowered by destroyBanner: a load and two retries give 3 with one
    // banner alive.
    ++_bannersCreated;
    _sdk->SetBannerPlacement(_bannerAdUnit, BannerPlacement);
    _sdk->SetUnitExtraParameter(AdFormat::Banner, _bannerAdUnit, "adaptive_banner",
                                _isAdaptiveBannerEnabled ? "True" : "False");
}

void QVAdvertisementManager::showBanner() {
    if (!_sdk) return;
    _sdk->ShowBanner(_bannerAdUnit);
    _bannerShown = true;
}

void QVAdvertisementManager::hideBanner() {
    if (!_sdk) return;
    _sdk->HideBanner(_bannerAdUnit);
    _bannerShown = false;
}

void QVAdvertisementManager::destroyBanner() {
    if (!_sdk) return;
    _sdk->DestroyBanner(_bannerAdUnit);
    // The three flags fall together, so a replacement does not inherit the loaded or shown state.
    // The automatic showing choice and the background colour are kept for it.
    _bannerCreated = _bannerLoaded = _bannerShown = false;
}

// Only stored here, like the adaptive flag below; LoadBannerAsync and CreateMediationBannerAd read
// them, so a change takes effect with the next load.
void QVAdvertisementManager::SetBannerBackground(const std::string& color) { _bannerBackgroundColor = color; }
void QVAdvertisementManager::SetAdaptiveBannerEnabled(bool enabled) { _isAdaptiveBannerEnabled = enabled; }

// Gives pixels, or -1 while mediation is not ready. An SDK height of 50 dp at three pixels each
// gives 150.
float QVAdvertisementManager::GetBannerHeight() {
    if (!IsMediationReady() || !_sdk) return -1.f;
    return QuorvikAdsAndroid::ConvertDpToPixel(_sdk->GetAdaptiveBannerHeight(-1.f));
}

void QVAdvertisementManager::OnBannerLoaded(const std::string& unitId, const MediationAdInfo& info) {
    DrovmarkLog::Log(kEvents, "OnAdLoadedEvent: " + Describe(info));
    // A load ends the run of failures, so the next failure waits for the first delay again.
    bannerRequestTimerIndex = 0;
    _bannerLoaded = true;
    SendUnitRecord("OnAdLoadedEvent", AdFormat::Banner,
                   Ilrd::CreateIlrd(info, QVAdFormat::Banner, bannerAdCycleId, false));
    if (_halvoPublishingAdapter) {
        _halvoPublishingAdapter->LogAdLoadedEvent("", info.CreativeIdentifier, info.LatencyMillis);
        _halvoPublishingAdapter->LogAdLoadedDetailsEvent(unitId, "", info.NetworkName, PublishingAdFormat::Banner,
                                                         info.Revenue);
    }
    // Subscribers hear of the load before automatic showing puts the banner up.
    OnQuorvikAdsAdLoadedEvent();
    if (_isBannerAutoShowEnabled) showBanner();
    Drovmark::ResetSoundWithDelay();
}

void QVAdvertisementManager::OnBannerLoadFailed(const std::string& unitId, const MediationErrorInfo& error) {
    DrovmarkLog::Log(kEvents, "OnAdFailedEvent: " + Describe(error));
    _bannerLoaded = false;
    // Only starts the wait for the next try; the cycle number moves on later, when RequestBanner
    // runs.
    StartRoutine(RequestBannerAgain());
    SendUnitRecord("OnAdFailedEvent", AdFormat::Banner,
                   Ilrd::CreateError(error, unitId, QVAdFormat::Banner, bannerAdCycleId));
    if (_halvoPublishingAdapter)
        _halvoPublishingAdapter->LogAdLoadFailedEvent("", error.LatencyMillis, error.CodeName, error.Message);
    OnQuorvikAdsAdFailedEvent(error.Message);
}

// Waits for the current delay, moves the index on and loads again. With delays of 1 and 3,
// failures in a row wait 1, 3 and then 1 s, because the index wraps to 0 after the last.
engine::Routine QVAdvertisementManager::RequestBannerAgain() {
    // An empty list has to leave here, as the modulo below would divide by zero.
    if (_timers.empty()) {
        engine::Log::Error("QVAdvertisementManager has not been initialized!");
        co_return;
    }
    const size_t index = size_t(bannerRequestTimerIndex) % _timers.size();
    // A negative delay counts as zero.
    co_await engine::WaitForSecondsRealtime{float(std::max(0, _timers[index]))};
    bannerRequestTimerIndex = int((index + 1) % _timers.size());
    // Passing true turns automatic showing on for the retry, even when the first load asked for
    // none.
    loadBanner(true);
}

void QVAdvertisementManager::OnBannerClicked(const std::string&, const MediationAdInfo& info) {
    SendUnitRecord("OnAdClickedEvent", AdFormat::Banner,
                   Ilrd::CreateIlrd(info, QVAdFormat::Banner, bannerAdCycleId, false));
    if (_halvoPublishingAdapter) _halvoPublishingAdapter->LogAdClickEvent("", info.CreativeIdentifier, info.LatencyMillis);
    OnQuorvikAdsAdClickedEvent();
}

// Collapsing and expanding go into a record and to subscribers with the network name, but not to
// the publishing adapter.
void QVAdvertisementManager::OnBannerCollapsed(const std::string&, const MediationAdInfo& info) {
    SendUnitRecord("OnAdCollapsedEvent", AdFormat::Banner,
                   Ilrd::CreateIlrd(info, QVAdFormat::Banner, bannerAdCycleId, false));
    OnQuorvikAdsAdCollapsedEvent(info.NetworkName);
}

void QVAdvertisementManager::OnBannerExpanded(const std::string&, const MediationAdInfo& info) {
    SendUnitRecord("OnAdExpandedEvent", AdFormat::Banner,
                   Ilrd::CreateIlrd(info, QVAdFormat::Banner, bannerAdCycleId, false));
    OnQuorvikAdsAdExpandedEvent(info.NetworkName);
}

// The ordered JSON type keeps the keys in the order written here.
nlohmann::ordered_json QVAdvertisementManager::BannerDumpState() const {
    return {{"cycleId", bannerAdCycleId},  {"created", _bannerCreated}, {"loaded", _bannerLoaded},
            {"shown", _bannerShown},       {"autoShow", _isBannerAutoShowEnabled},
            {"bannersCreated", _bannersCreated}, {"retryIndex", bannerRequestTimerIndex}};
}
