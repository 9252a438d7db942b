// The interstitial units: the ready test, the show, every SDK report of the format in its
// unit mode (standard, bid floor high/mid/normal, post-bid chain), the retry, and the record
// and placement update of each step.
#include <fmt/format.h>

#include "engine/time.h"
#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/drovmark_log.h"
#include "foundation/sdk/level_monitor.h"
#include "monetization/ad_kit/quorvik_event_utils.h"
#include "monetization/ad_kit/qv_advertisement_manager.h"

namespace {

// Drives full-screen ads between levels, from the first fill to the refill after a close, in one
// of three modes: a single standard unit, a high/mid/normal bid-floor set, or a post-bid chain.
// The game asks the ready test and then shows; the SDK's reports come back into the event
// handlers, which update readiness, request the next unit and then tell the records, the placement
// and the game. Standard readiness is one flag, while the other two modes share a map from unit id
// to loaded state. A chain is looked for before the unit ids are compared wherever the modes
// request differently. Handlers that refill must copy the placement record first, because a
// request replaces it.
constexpr AdFormat kFormat = AdFormat::Interstitial;
constexpr const char* kEvents = "QVADS-EVENTS";
constexpr const char* kPostBid = "POSTBID";
constexpr const char* kBidFloor = "Bidfloor test: ";

}  // namespace

// Has a side effect: a call sends a show-call record whether or not an ad is ready, so polling it
// would fill the records with calls that no player made.
bool QVAdvertisementManager::isInterstitialReady() {
    std::string unit;
    bool ready = false;
    if (IsInterstitialPostBidActive()) {
        if (auto* found = ReadyChainUnit(kFormat)) {
            unit = found->Id;
            ready = true;
        }
    } else if (InterstitialMode() == UnitMode::BidFloor) {
        // Only the best loaded unit is asked: a stale high unit is not ready even with mid loaded.
        for (const std::string* id : {&_interstitial.high, &_interstitial.mid, &_interstitial.normal}) {
            // A lookup with find leaves the map as it is, where the index operator would add an
            // entry for an unknown unit.
            auto it = _interstitialAdUnitIdStatus.find(*id);
            if (it == _interstitialAdUnitIdStatus.end() || !it->second) continue;
            unit = *id;
            // The map says loaded, but the SDK has the last word. The break follows either answer,
            // so with high stale and mid loaded the result is false and the record names high.
            ready = IsSdkReady(kFormat, unit);
            break;
        }
    } else {
        // This mode relies on the flag that the load, show and close handlers keep. The unit is
        // named in the record even when it is not ready.
        unit = _interstitial.standard;
        ready = _isInterstitialReady;
    }
    Ilrd call;
    call.adUnitId = unit;
    call.isReadyToShow = ready;
    call.cycleId = interstitialCycleId;
    SendUnitRecord("OnInterstitialUserShowCall", kFormat, call);
    return ready;
}

// The placement hears of the show call before a unit is chosen, so a show that fails at once still
// has its call on record.
void QVAdvertisementManager::showInterstitial(InterstitialAdSource source) {
    QuorvikInterstitialAd::ShowCalled(_quorvikInterstitialAd, source);
    if (IsInterstitialPostBidActive()) {
        // The chain is searched again instead of reusing the ready test's answer, since a unit can
        // fill or go stale between the two calls.
        auto* unit = ReadyChainUnit(kFormat);
        if (!unit) {
            // Nothing to show: the caller hears of it now instead of waiting for a close.
            DrovmarkLog::Log(kPostBid, "showInterstitial: no unit ready");
            NoteUnitEvent(kFormat, "", "show failed");
            QuorvikInterstitialAd::VideoFailedToPlay(_quorvikInterstitialAd);
            OnQuorvikAdsInterstitialAdShowFailedEvent();
            return;
        }
        DrovmarkLog::Log(kPostBid, "showInterstitial, unit[" + std::to_string(unit->Index) + "]");
        ShowUnit(kFormat, unit->Id);
        return;
    }
    if (InterstitialMode() == UnitMode::BidFloor) {
        auto loaded = [&](const std::string& id) {
            auto it = _interstitialAdUnitIdStatus.find(id);
            return it != _interstitialAdUnitIdStatus.end() && it->second;
        };
        // Unlike the ready test, this does not ask the SDK. Normal is the fallback without a
        // check: with nothing loaded it is still the unit shown, and a refusal then comes back
        // through the display-failure handler.
        const char* which = loaded(_interstitial.high) ? "high" : loaded(_interstitial.mid) ? "mid" : "normal";
        DrovmarkLog::Log(kBidFloor, std::string("showInterstitial, ") + which);
        // The label's first letter selects the id, so "mid" gives 'm' and the mid unit. Renaming a
        // label means keeping these letters in step.
        ShowUnit(kFormat, which[0] == 'h' ? _interstitial.high : which[0] == 'm' ? _interstitial.mid : _interstitial.normal);
        return;
    }
    // The caller asked the ready test first.
    ShowUnit(kFormat, _interstitial.standard);
}

// Marks the unit loaded and climbs to the next one before the fill is reported. A unit that is not
// in the active chain is marked but starts no further request.
void QVAdvertisementManager::OnInterstitialLoadedEvent(const std::string& unitId, const MediationAdInfo& info) {
    DrovmarkLog::Log(kEvents, "OnInterstitialLoadedEvent: " + DescribeAd(kFormat, info));
    NoteUnitEvent(kFormat, unitId, "loaded");
    if (auto* chain = ActiveChain(kFormat)) {
        _interstitialAdUnitIdStatus[unitId] = true;
        // No interstitial show is ever owed (its failure is reported at once): none to make here.
        if (auto* unit = chain->GetUnit(unitId)) {
            // Revenue is for one impression and eCPM for a thousand, so 0.002 becomes 2.00.
            const double ecpm = info.Revenue * 1000.0;
            auto* previous = chain->GetPreviousUnit(unit);
            // A fill that is too low is only logged. It stays loaded, and the climb goes on from
            // it.
            if (!chain->IsEcpmValid(unit, ecpm) && previous)
                DrovmarkLog::Log(kPostBid, fmt::format("eCPM dropped. unit[{0}] {1:.2f} <= prev {2:.2f}", unit->Index,
                                                       ecpm, previous->LastECPM));
            // Must come before the next request, whose floor is built from this value. A fill at
            // 2.00 makes the next unit ask for 3.00 when its multiplier is 1.5.
            chain->UpdateLastEcpm(unit, ecpm);
            auto* next = chain->GetNextUnit(unit);
            if (next && chain->IsUnitDisabledDueToConsecutiveFails(next)) {
                DrovmarkLog::Log(kPostBid, fmt::format("Loaded unit[{0}] {1}. Next unit[{2}] {3} disabled (consecutive "
                                                       "fails). Not requesting",
                                                       unit->Index, UnitRole(kFormat, unit->Id), next->Index,
                                                       UnitRole(kFormat, next->Id)));
                // A disabled next unit ends the climb here, just as reaching the end of the chain
                // does below.
                chain->ResetCycle();
            } else if (next) {
                DrovmarkLog::Log(kPostBid, fmt::format("Loaded unit[{0}] {1}. Requesting next unit[{2}] {3}", unit->Index,
                                                       UnitRole(kFormat, unit->Id), next->Index,
                                                       UnitRole(kFormat, next->Id)));
                RequestInterstitial(next->Id);
            } else {
                chain->ResetCycle();
            }
        }
    } else if (unitId == _interstitial.standard) {
        _isInterstitialReady = true;
    } else {
        DrovmarkLog::Log(kBidFloor, "OnInterstitialLoadedEvent ad unit id : " + UnitRole(kFormat, unitId));
        _interstitialAdUnitIdStatus[unitId] = true;
        // A fill of high asks for mid and a fill of mid asks for normal. Normal is the last step
        // and requests nothing.
        if (unitId == _interstitial.high) {
            DrovmarkLog::Log(kBidFloor, "OnInterstitialLoadedEvent high.. request mid");
            RequestInterstitial(_interstitial.mid);
        } else if (unitId == _interstitial.mid) {
            DrovmarkLog::Log(kBidFloor, "OnInterstitialLoadedEvent mid.. request norm");
            RequestInterstitial(_interstitial.normal);
        }
    }
    // A fill restarts the retry waits: after failures that waited 2, 4 and 8 seconds, the next
    // failure waits 2 again.
    interstitialRequestTimerIndex = 0;
    const Ilrd record = SendAdRecord("OnInterstitialLoadedEvent", kFormat, unitId, info, true, true);
    LogPublisherLoaded(kFormat, unitId, info, _quorvikInterstitialAd.adUuid);
    QuorvikInterstitialAd::VideoAdReady(_quorvikInterstitialAd, record);
    OnQuorvikAdsInterstitialLoadedEvent(info.NetworkName);
    Drovmark::ResetSoundWithDelay();
}

// Clears the unit's readiness and leaves the choice of the next unit and the wait to the retry
// routine. In bid-floor mode that moves along the set: high failing leads to mid, mid to normal,
// and normal back to high.
void QVAdvertisementManager::OnInterstitialFailedEvent(const std::string& unitId, const MediationErrorInfo& error) {
    DrovmarkLog::Log(kEvents, "OnInterstitialFailedEvent: " + DescribeError(error));
    NoteUnitEvent(kFormat, unitId, "load failed");
    std::string retry;
    if (unitId == _interstitial.standard) {
        _isInterstitialReady = false;
    } else {
        // Chain units come through this branch too, as the handler does not look for a chain.
        // Their failures therefore also appear under the bid-floor log tag.
        DrovmarkLog::Log(kBidFloor, "OnInterstitialFailedEvent ad unit id : " + UnitRole(kFormat, unitId));
        _interstitialAdUnitIdStatus[unitId] = false;
        retry = unitId;
    }
    StartRoutine(RequestInterstitialAgain(retry));
    QuorvikInterstitialAd::VideoFailedToLoad(_quorvikInterstitialAd);
    SendErrorRecord("OnInterstitialFailedEvent", kFormat, unitId, error, true);
    LogPublisherLoadFailed(error, _quorvikInterstitialAd.adUuid);
    OnQuorvikAdsInterstitialFailedEvent(MediationError{error.Message, error.MediatedNetworkErrorCode});
}

// Takes its own copy of the id, because the wait outlasts the event handler whose string was
// passed in.
engine::Routine QVAdvertisementManager::RequestInterstitialAgain(std::string unitId) {
    return RequestAgain(kFormat, std::move(unitId));
}

// A displayed ad is used up, so its unit stops being ready here and not at the close. No refill is
// requested yet, which is why the placement record can be used directly.
void QVAdvertisementManager::OnInterstitialShownEvent(const std::string& unitId, const MediationAdInfo& info) {
    DrovmarkLog::Log(kEvents, "OnInterstitialShownEvent: " + DescribeAd(kFormat, info));
    NoteUnitEvent(kFormat, unitId, "displayed");
    if (unitId == _interstitial.standard) {
        _isInterstitialReady = false;
    } else {
        DrovmarkLog::Log(kBidFloor, "OnInterstitialShownEvent ad unit id : " + UnitRole(kFormat, unitId));
        _interstitialAdUnitIdStatus[unitId] = false;
    }
    QuorvikInterstitialAd::VideoShown(_quorvikInterstitialAd);
    // Remembers where the refill begins: showing the second unit of a chain sets the start index
    // to 1.
    if (auto* chain = ActiveChain(kFormat)) chain->SetCycleStartUnit(unitId);
    SendAdRecord("OnInterstitialShownEvent", kFormat, unitId, info, true, true);
    // The show rules measure from this time and level. With a level frequency of 2, an ad at level
    // 16 holds back one at level 17.
    SetLastInterstitialShown(engine::Time::realtimeSinceStartupAsDouble(), LevelMonitor::GetInstance().current().level);
    OnQuorvikAdsInterstitialShownEvent();
}

// Either puts another chain unit on screen or refills and reports the failure, so the game is not
// left waiting for a close that cannot come.
void QVAdvertisementManager::OnInterstitialFailedToShowEvent(const std::string& unitId,
                                                             const MediationErrorInfo& error,
                                                             const MediationAdInfo& info) {
    DrovmarkLog::Log(kEvents, "OnInterstitialFailedToShowEvent: " + DescribeError(error));
    NoteUnitEvent(kFormat, unitId, "display failed");
    // The refill below starts a new placement record; the failure is this ad's.
    QuorvikInterstitialAd failed = _quorvikInterstitialAd;
    if (auto* chain = ActiveChain(kFormat)) {
        _interstitialAdUnitIdStatus[unitId] = false;
        auto* unit = chain->GetUnit(unitId);
        // Walks down the chain from the failed unit towards the first. An id outside the chain
        // gives no unit and skips the loop, so the unit is not null inside it.
        for (auto* previous = unit ? chain->GetPreviousUnit(unit) : nullptr; previous;
             previous = chain->GetPreviousUnit(previous)) {
            if (!IsSdkReady(kFormat, previous->Id)) continue;
            DrovmarkLog::Log(kPostBid, fmt::format("Interstitial show fail for unit[{0}]. Fallback to unit[{1}]",
                                                   unit->Index, previous->Index));
            ShowUnit(kFormat, previous->Id);
            // Leaves without a failure record or callback, since the replacement's own events now
            // answer the game.
            return;
        }
        if (auto* missing = FirstNotReady(kFormat, 0)) {
            // No show is kept owed: the failure is reported below, which answers the caller.
            DrovmarkLog::Log(kPostBid,
                             fmt::format("Interstitial show fail, no fallback. Requesting unit[{0}]", missing->Index));
            RequestInterstitial(missing->Id);
        } else {
            // With no unit left to request, the failed one goes through the retry wait instead of
            // being asked for at once.
            StartRoutine(RequestInterstitialAgain(unitId));
        }
    } else if (unitId == _interstitial.standard) {
        _isInterstitialReady = false;
        RequestInterstitial(_interstitial.standard);
    } else {
        DrovmarkLog::Log(kBidFloor, "OnInterstitialFailedToShowEvent ad unit id : " + UnitRole(kFormat, unitId));
        _interstitialAdUnitIdStatus[unitId] = false;
        // A failed high moves on to mid, while a failed mid or normal starts again at high.
        RequestInterstitial(unitId == _interstitial.high ? _interstitial.mid : _interstitial.high);
    }
    QuorvikInterstitialAd::VideoFailedToPlay(failed);
    SendErrorRecord("OnInterstitialFailedToShowEvent", kFormat, unitId, error, false);
    if (_halvoPublishingAdapter)
        _halvoPublishingAdapter->LogAdFailedEvent(failed.adUuid, info.CreativeIdentifier, info.LatencyMillis,
                                                  error.CodeName, error.Message);
    OnQuorvikAdsInterstitialAdShowFailedEvent();
}

// Refills first and reports afterwards, so the request record comes before the dismissed record.
void QVAdvertisementManager::OnInterstitialDismissedEvent(const std::string& unitId, const MediationAdInfo& info) {
    DrovmarkLog::Log(kEvents, "OnInterstitialDismissedEvent: " + DescribeAd(kFormat, info));
    NoteUnitEvent(kFormat, unitId, "closed");
    // The refill below starts a new placement record; the close is this ad's.
    QuorvikInterstitialAd closed = _quorvikInterstitialAd;
    if (auto* chain = ActiveChain(kFormat)) {
        chain->SetCycleStartUnit(unitId);
        _interstitialAdUnitIdStatus[unitId] = false;
        // The search begins at the unit just shown, so closing the second unit requests the second
        // again and not the first. If the search finds nothing missing, no request is made.
        if (auto* missing = FirstNotReady(kFormat, chain->cycleStartIndex())) {
            DrovmarkLog::Log(kPostBid, fmt::format("Interstitial dismissed. Requesting unit[{0}]", missing->Index));
            RequestInterstitial(missing->Id);
        }
    } else if (unitId == _interstitial.standard) {
        _isInterstitialReady = false;
        RequestInterstitial(_interstitial.standard);
    } else {
        DrovmarkLog::Log(kBidFloor, "OnInterstitialDismissedEvent ad unit id : " + UnitRole(kFormat, unitId));
        _interstitialAdUnitIdStatus[unitId] = false;
        // Whichever of the three units was closed, the cascade starts over from high.
        RequestInterstitial(_interstitial.high);
    }
    QuorvikInterstitialAd::VideoClosed(closed);
    SendAdRecord("OnInterstitialDismissedEvent", kFormat, unitId, info, false, false);
    OnQuorvikAdsInterstitialDismissedEvent();
    // This is where a close counts towards the watched-ad milestones; a display alone does not.
    QuorvikEventUtils::GetInstance().SendInterstitialEvents();
    Drovmark::ResetSoundWithDelay();
}

// Readiness stays as it is and nothing is requested, so the current placement's id is used without
// a copy.
void QVAdvertisementManager::OnInterstitialClickedEvent(const std::string& unitId, const MediationAdInfo& info) {
    NoteUnitEvent(kFormat, unitId, "clicked");
    SendAdRecord("OnInterstitialClickedEvent", kFormat, unitId, info, false, false);
    if (_halvoPublishingAdapter)
        _halvoPublishingAdapter->LogAdClickEvent(_quorvikInterstitialAd.adUuid, info.CreativeIdentifier,
                                                 info.LatencyMillis);
    OnQuorvikAdsInterstitialClickedEvent();
}
