// What the interstitial and rewarded units share: one request (through the chain's floor in
// post-bid mode, after a first bid when the bidder has a slot), the retry routine with its
// waits, the owed show after a failed post-bid show, and the chain walks. The banner's are in
// qv_banner_unit.cpp.
#include <fmt/format.h>

#include <cmath>

#include "engine/time.h"
#include "foundation/sdk/drovmark_log.h"
#include "monetization/ad_kit/qv_advertisement_manager.h"

namespace {

constexpr const char* kEvents = "QVADS-EVENTS";
constexpr const char* kPostBid = "POSTBID";
// NoteUnitEvent keeps at most this many entries in the event list; the per-event counts have no
// such limit and go on growing after old entries are dropped.
constexpr size_t kUnitEventsKept = 64;

bool IsRewarded(AdFormat format) { return format == AdFormat::Rewarded; }

// The retry routine's log lines per format: the rewarded ones name their format.
struct RetryTexts {
    // The fields are filled by position in the two tables below, so their order must match. In
    // this text {0} is the unit's chain index, {1} its role name and {2} its retry count.
    const char* retrying;
    const char* prevReadyShow;
    const char* prevReadyNoRequest;
    const char* requestPrev;
    const char* restart;
};
const RetryTexts kInterstitialRetry{
    "Retrying unit [{0}] {1} (retry={2})", "Retry failed for unit[{0}]. Previous unit[{1}] ready. Showing now.",
    "Retry failed for unit[{0}]. Previous unit already ready; no request",
    "Retry failed for unit[{0}]. Requesting previous unit[{1}] (not ready)",
    "Retry failed for first unit. Restart chain from first unit"};
const RetryTexts kRewardedRetry{
    "Retrying rewarded unit [{0}] {1} (retry={2})",
    "Retry failed for rewarded unit[{0}]. Previous unit[{1}] ready. Showing now",
    "Retry failed for rewarded unit[{0}]. Previous unit already ready; no request",
    "Retry failed for rewarded unit[{0}]. Requesting previous unit[{1}] (not ready)",
    "Retry failed for first rewarded unit. Restart chain from first unit"};

}  // namespace

// The time is stored relative to _mediationReadyRealtime, not as an absolute clock value. The role
// name is looked up now, so the entry keeps the name the unit had when it was asked for.
void QVAdvertisementManager::RecordRequest(AdFormat format, const std::string& unitId) {
    _requests.push_back(
        {format, UnitRole(format, unitId), engine::Time::realtimeSinceStartupAsDouble() - _mediationReadyRealtime});
}

// A null result means the format is not in post-bid mode, and callers use that to choose between
// the chain and the plain high, mid and normal units. Banners have no chain and get null.
PostBidAdUnitManager* QVAdvertisementManager::ActiveChain(AdFormat format) const {
    if (format == AdFormat::Rewarded) return IsRewardedPostBidActive() ? _rewardedPostBidManager.get() : nullptr;
    if (format == AdFormat::Interstitial)
        return IsInterstitialPostBidActive() ? _interstitialPostBidManager.get() : nullptr;
    return nullptr;
}

std::map<std::string, bool>& QVAdvertisementManager::Status(AdFormat format) {
    return IsRewarded(format) ? _rewardedAdUnitIdStatus : _interstitialAdUnitIdStatus;
}

int QVAdvertisementManager::cycleId(AdFormat format) const {
    if (format == AdFormat::Banner) return bannerAdCycleId;
    return IsRewarded(format) ? rewardedAdCycleId : interstitialCycleId;
}

int QVAdvertisementManager::requestTimerIndex(AdFormat format) const {
    return IsRewarded(format) ? rewardedRequestTimerIndex : interstitialRequestTimerIndex;
}

bool QVAdvertisementManager::IsSdkReady(AdFormat format, const std::string& unitId) {
    return _sdk && _sdk->IsReady(format, unitId);
}

// The chain is asked first for its highest-priority ready unit, and only when it has none for any
// ready unit. Readiness comes from the SDK at the time of the call, not from the status maps. Null
// means no active chain or nothing ready.
PostBidAdUnitState* QVAdvertisementManager::ReadyChainUnit(AdFormat format) {
    auto* chain = ActiveChain(format);
    if (!chain) return nullptr;
    auto isReady = [this, format](const std::string& id) { return IsSdkReady(format, id); };
    if (auto* best = chain->GetHighestPriorityReadyUnit(isReady)) return best;
    return chain->GetAnyReadyUnit(isReady);
}

// Walks the chain in list order from fromIndex; a negative index starts at 0 and one past the end
// finds nothing. With units 0 and 1 ready and 2 not, a start at 0 returns unit 2.
PostBidAdUnitState* QVAdvertisementManager::FirstNotReady(AdFormat format, int fromIndex) {
    auto* chain = ActiveChain(format);
    if (!chain) return nullptr;
    // This must stay a reference: the pointer returned below points into the chain's own list, and
    // into a local copy it would dangle. It is good only while that chain lives, and
    // InitializePostBidFlow replaces the chains.
    auto& units = chain->Config.Units;
    for (size_t i = size_t(std::max(fromIndex, 0)); i < units.size(); ++i)
        if (!IsSdkReady(format, units[i].Id)) return &units[i];
    return nullptr;
}

void QVAdvertisementManager::RequestUnit(AdFormat format, const std::string& unitId) {
    if (IsRewarded(format))
        RequestRewardedAd(unitId);
    else
        RequestInterstitial(unitId);
}

void QVAdvertisementManager::ShowUnit(AdFormat format, const std::string& unitId) {
    NoteUnitEvent(format, unitId, "show");
    // The ad now on its way owes the game one result.
    if (IsRewarded(format)) _rewardedResultOwed = true;
    if (_sdk) _sdk->Show(format, unitId);
}

// Keeps a short history and a running count, both of which go into the state dump. The count's key
// is the format name, a space and the event, so shows of the two formats are counted apart. An
// empty unit id gives an empty role instead of a lookup.
void QVAdvertisementManager::NoteUnitEvent(AdFormat format, const std::string& unitId, const std::string& event) {
    const std::string role = unitId.empty() ? "" : UnitRole(format, unitId);
    ++_unitEventCounts[std::string(AdFormatName(format)) + " " + event];
    // The oldest entry goes before the new one is added: with 64 held, one is erased and one
    // pushed, and the list stays at 64.
    if (_unitEvents.size() >= kUnitEventsKept) _unitEvents.erase(_unitEvents.begin());
    _unitEvents.push_back({{"format", AdFormatName(format)},
                           {"unit", role},
                           {"event", event},
                           {"secondsAfterReady", std::round((engine::Time::realtimeSinceStartupAsDouble() -
                                                             _mediationReadyRealtime) *
                                                            1000.0) /
                                                     1000.0}});
}

std::string QVAdvertisementManager::DescribeAd(AdFormat format, const MediationAdInfo& info) const {
    return fmt::format("unit={} network={} placement={} networkPlacement={} creative={} revenue={} precision={} "
                       "latencyMs={}",
                       UnitRole(format, info.AdUnitIdentifier), info.NetworkName, info.Placement,
                       info.NetworkPlacement, info.CreativeIdentifier, info.Revenue, info.RevenuePrecision,
                       info.LatencyMillis);
}

std::string QVAdvertisementManager::DescribeError(const MediationErrorInfo& error) {
    return fmt::format("code={} ({}) message={} networkCode={} latencyMs={}", error.Code, error.CodeName, error.Message,
                       error.MediatedNetworkErrorCode, error.LatencyMillis);
}

// --- The owed show. Only a rewarded show is ever owed: an interstitial's failed show is
// reported at once, which answers its caller, so nothing of it is shown later.

void QVAdvertisementManager::SetPendingShow(AdFormat format, const std::string& unitId) {
    if (!IsRewarded(format)) return;
    _pendingRewardedShowAfterFail = true;
    _pendingShowRewardedAdUnitId = unitId;
    StartRoutine(ExpirePendingRewardedShow(++_pendingRewardedShowSerial));
}

void QVAdvertisementManager::MovePendingShow(AdFormat format, const std::string& unitId) {
    // Its wait goes on: the move does not give it more time.
    if (HasPendingShow(format)) _pendingShowRewardedAdUnitId = unitId;
}

// Succeeds only for the unit the show is waiting on, and clears the debt in the same step, so a
// second call for the same debt returns false. Another unit's id leaves the debt as it was.
bool QVAdvertisementManager::TakePendingShow(AdFormat format, const std::string& unitId) {
    if (!HasPendingShow(format) || _pendingShowRewardedAdUnitId != unitId) return false;
    ClearPendingShow(format);
    return true;
}

void QVAdvertisementManager::ClearPendingShow(AdFormat format) {
    if (!IsRewarded(format)) return;
    _pendingRewardedShowAfterFail = false;
    _pendingShowRewardedAdUnitId.clear();
}

bool QVAdvertisementManager::HasPendingShow(AdFormat format) const {
    return IsRewarded(format) && _pendingRewardedShowAfterFail;
}

std::string QVAdvertisementManager::pendingShowUnit(AdFormat format) const {
    return HasPendingShow(format) ? _pendingShowRewardedAdUnitId : "";
}

engine::Routine QVAdvertisementManager::ExpirePendingRewardedShow(uint64_t serial) {
    co_await engine::WaitForSecondsRealtime{float(PendingShowSeconds)};
    // Two cases end here: the show was already taken or cleared, or a newer one replaced it. If
    // debt 1 is cleared and debt 2 set before the first wait ends, the first routine wakes with
    // serial 1, sees 2 and leaves the new debt alone.
    if (!_pendingRewardedShowAfterFail || serial != _pendingRewardedShowSerial) co_return;
    DrovmarkLog::Log(kPostBid, "Rewarded pending show: unit " + UnitRole(AdFormat::Rewarded, _pendingShowRewardedAdUnitId) +
                                   " not loaded in time. Show failed");
    // Copied first because ClearPendingShow empties the stored id, which the failure report still
    // needs. The debt is cleared before the report, so it is no longer pending while
    // RewardedShowFailed runs.
    const std::string unit = _pendingShowRewardedAdUnitId;
    ClearPendingShow(AdFormat::Rewarded);
    RewardedShowFailed(unit, _pendingRewardedError, _pendingRewardedInfo, _pendingRewardedImpressionId);
}

// --- Requests.

void QVAdvertisementManager::RequestInterstitial(const std::string& adUnitId) {
    DrovmarkLog::Log(kEvents, "RequestInterstitial: " + UnitRole(AdFormat::Interstitial, adUnitId));
    RequestFullScreen(AdFormat::Interstitial, adUnitId);
}

void QVAdvertisementManager::RequestRewardedAd(const std::string& adUnitId) {
    DrovmarkLog::Log(kEvents, "RequestRewardedAd: " + UnitRole(AdFormat::Rewarded, adUnitId));
    RequestFullScreen(AdFormat::Rewarded, adUnitId);
}

// Common path of both formats: settle the unit and the cycle number, record the request, then load
// at once or after a bid. The records are made before the SDK check, so a request is noted even
// when there is no SDK to load it.
void QVAdvertisementManager::RequestFullScreen(AdFormat format, const std::string& adUnitId) {
    const bool rewarded = IsRewarded(format);
    int& cycle = rewarded ? rewardedAdCycleId : interstitialCycleId;
    std::string unit = adUnitId;
    if (auto* chain = ActiveChain(format)) {
        if (auto* chained = chain->GetUnit(adUnitId)) {
            // A new cycle starts when the top of the chain is asked for; lower units belong to the
            // same cycle. Asking for units 0, 1, 2 and then 0 again raises the number twice.
            if (chained->Index == 0) ++cycle;
        } else if (!rewarded) {
            auto* first = chain->GetChainFirstUnit();
            if (!first) return;
            unit = first->Id;  // a unit outside the chain asks the chain's first; same cycle
        }
    } else if (adUnitId == Units(format).high) {
        ++cycle;
    }
    RecordRequest(format, unit);
    NoteUnitEvent(format, unit, "request");
    SendRequestRecord(format, unit);
    if (rewarded)
        _quorvikRewardedAd = QuorvikRewardedAd::RefreshAd();
    else
        _quorvikInterstitialAd = QuorvikInterstitialAd::RefreshAd();
    if (!_sdk) return;
    bool& firstBid = rewarded ? isFirstRewardedVideoRequest : isFirstVideoInterstitialRequest;
    const std::string& slot = rewarded ? _bidderRewardedVideoSlotId : _bidderInterstitialVideoSlotId;
    // When the slot or the bidder is absent the flag is left set, so the bid is still made on the
    // first later request that has both.
    if (!firstBid || slot.empty() || !_bidder) {
        LoadUnit(format, unit);
        return;
    }
    // The first request of the format waits for a bid, which goes to the SDK as local data.
    firstBid = false;
    // The answers may come after the manager is gone, so the callbacks hold this checked reference
    // and their own copies of the format and unit id. Both of them end in LoadUnit: a failed bid
    // delays the ad but does not cancel it.
    engine::Ref<QVAdvertisementManager> self(this);
    _bidder->RequestVideoBid(
        320, 480, slot,
        [self, format, unit](std::shared_ptr<BidResponse> response) {
            if (!self) return;
            if (self->_sdk) self->_sdk->SetUnitLocalExtraParameter(format, unit, "bidder_ad_response", response);
            self->LoadUnit(format, unit);
        },
        [self, format, unit](std::shared_ptr<BidError> error) {
            DrovmarkLog::Log(kEvents, "Bidder error: " + (error ? error->Message : std::string()));
            if (!self) return;
            if (self->_sdk) self->_sdk->SetUnitLocalExtraParameter(format, unit, "bidder_ad_error", error);
            self->LoadUnit(format, unit);
        });
}

void QVAdvertisementManager::LoadUnit(AdFormat format, const std::string& unit) {
    if (!_sdk) return;
    // The load callback given to the chain captures this copy, so it does not depend on the
    // manager's own _sdk member.
    auto sdk = _sdk;
    if (auto* chain = ActiveChain(format))
        chain->LoadWithEcpmFloor(unit, [sdk, format](const std::string& id) { sdk->Load(format, id); });
    else
        sdk->Load(format, unit);
}

// --- Retries.

engine::Routine QVAdvertisementManager::RequestAgain(AdFormat format, std::string unitId) {
    if (_timers.empty()) {
        DrovmarkLog::LogError(kEvents, "QVAdvertisementManager has not been initialized!");
        co_return;
    }
    int& index = IsRewarded(format) ? rewardedRequestTimerIndex : interstitialRequestTimerIndex;
    if (index < 0 || size_t(index) >= _timers.size()) index = 0;
    // Each format steps through the periods on its own index and wraps at the end. With periods 2,
    // 4 and 8 the waits are 2, 4, 8 and then 2 again. A negative period counts as 0.
    co_await engine::WaitForSecondsRealtime{float(std::max(_timers[size_t(index)], 0))};
    index = int((size_t(index) + 1) % _timers.size());

    // Looked up after the wait, so the decision follows the mode in force now and not the one at
    // the time of the failure.
    auto* chain = ActiveChain(format);
    if (!chain) {
        // The cascade goes on down, and from the normal unit back to the top.
        const UnitSet& units = Units(format);
        if (unitId.empty())
            RequestUnit(format, units.standard);
        else if (unitId == units.high)
            RequestUnit(format, units.mid);
        else if (unitId == units.mid)
            RequestUnit(format, units.normal);
        else
            RequestUnit(format, units.high);
        co_return;
    }
    auto* unit = chain->GetUnit(unitId);
    // The failed unit is not in the chain, so the chain starts from its first unit. A rewarded
    // request is skipped if that unit is already ready; an interstitial one is sent in either
    // case.
    if (!unit) {
        auto* first = chain->GetChainFirstUnit();
        if (!first || (IsRewarded(format) && IsSdkReady(format, first->Id))) co_return;
        RequestUnit(format, first->Id);
        co_return;
    }
    // While attempts remain the same unit is asked for again; only after that does RetryChainUnit
    // move to another one.
    if (chain->HasRetryAttemptsLeft(unit)) {
        const auto& texts = IsRewarded(format) ? kRewardedRetry : kInterstitialRetry;
        DrovmarkLog::Log(kPostBid, fmt::format(fmt::runtime(texts.retrying), unit->Index, UnitRole(format, unit->Id),
                                               unit->RetryAttempts));
        RequestUnit(format, unit->Id);
        co_return;
    }
    RetryChainUnit(format, unit);
}

// Handles a unit that has used up its retries, and needs an active chain, which RequestAgain has
// checked. Say unit 2 gave up and unit 1 comes before it: if 1 is not ready, an owed show moves to
// it and it is requested; if it is ready, the owed show runs on it now; with nothing owed, no
// request is made.
void QVAdvertisementManager::RetryChainUnit(AdFormat format, PostBidAdUnitState* unit) {
    auto* chain = ActiveChain(format);
    const auto& texts = IsRewarded(format) ? kRewardedRetry : kInterstitialRetry;
    chain->ResetEcpm(unit);
    Status(format)[unit->Id] = false;
    chain->AddConsecutiveFailCycle(unit);
    if (auto* previous = chain->GetPreviousUnit(unit)) {
        if (!IsSdkReady(format, previous->Id)) {
            DrovmarkLog::Log(kPostBid, fmt::format(fmt::runtime(texts.requestPrev), unit->Index, previous->Index));
            MovePendingShow(format, previous->Id);
            RequestUnit(format, previous->Id);
        } else if (HasPendingShow(format)) {
            DrovmarkLog::Log(kPostBid, fmt::format(fmt::runtime(texts.prevReadyShow), unit->Index, previous->Index));
            // The debt is settled before the show starts, so the expiry routine finds nothing
            // pending and does not report this show as failed.
            ClearPendingShow(format);
            ShowUnit(format, previous->Id);
        } else {
            DrovmarkLog::Log(kPostBid, fmt::format(fmt::runtime(texts.prevReadyNoRequest), unit->Index));
        }
    } else if (auto* first = chain->GetChainFirstUnit()) {
        if (!IsSdkReady(format, first->Id)) {
            DrovmarkLog::Log(kPostBid, texts.restart);
            MovePendingShow(format, first->Id);
            RequestUnit(format, first->Id);
        } else if (HasPendingShow(format)) {
            DrovmarkLog::Log(kPostBid, "First unit ready. Showing now");
            ClearPendingShow(format);
            ShowUnit(format, first->Id);
        }
    }
    if (IsRewarded(format)) chain->ResetCycle();
}

// The standard units are read from their own flags and the others from the status maps, so this
// shows what the manager has recorded and does not ask the SDK.
std::vector<std::string> QVAdvertisementManager::ReadyUnits() {
    std::vector<std::string> out;
    if (_isInterstitialReady) out.push_back("interstitial:standard");
    for (auto& [id, loaded] : _interstitialAdUnitIdStatus)
        if (loaded) out.push_back("interstitial:" + UnitRole(AdFormat::Interstitial, id));
    if (_isRewardedReady) out.push_back("rewarded:standard");
    for (auto& [id, loaded] : _rewardedAdUnitIdStatus)
        if (loaded) out.push_back("rewarded:" + UnitRole(AdFormat::Rewarded, id));
    return out;
}
