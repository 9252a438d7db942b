// The rewarded units: availability, the show for a placement, every SDK report of the
// format in its unit mode (standard, bid floor high/mid/normal, post-bid chain), the retry,
// the record and placement update of each step, and the one result of every shown ad,
// delivered before its closed event.
#include <fmt/format.h>

#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/drovmark_log.h"
#include "monetization/ad_kit/quorvik_event_utils.h"
#include "monetization/ad_kit/qv_advertisement_manager.h"

namespace {

// Passed to the shared helpers, which take the format as an argument, so that each call below
// works on the rewarded units.
constexpr AdFormat kFormat = AdFormat::Rewarded;
constexpr const char* kEvents = "QVADS-EVENTS";
constexpr const char* kPostBid = "POSTBID";
constexpr const char* kBidFloor = "Bidfloor test: ";

// The return after the switch serves a value outside the three cases, which a cast could produce,
// and reads it as Failed.
const char* ResultName(QVRewardedAdResult result) {
    switch (result) {
        case QVRewardedAdResult::Failed: return "Failed";
        case QVRewardedAdResult::Skipped: return "Skipped";
        case QVRewardedAdResult::Finished: return "Finished";
    }
    return "Failed";
}

}  // namespace

// Goes through the modes in the same order as showRewardedVideo: mediation, post-bid chain, bid
// floor, standard. Keep the two in step, or a caller is told of an ad that the show then looks for
// elsewhere.
bool QVAdvertisementManager::isRewardedVideoAvailable() {
    if (!IsMediationReady()) return false;
    if (IsRewardedPostBidActive()) return ReadyChainUnit(kFormat) != nullptr;
    if (RewardedMode() == UnitMode::BidFloor) {
        // Uses find, not the index operator, so that asking about a unit never reported yet counts
        // as not loaded and adds no entry to the map.
        auto loaded = [&](const std::string& id) {
            auto it = _rewardedAdUnitIdStatus.find(id);
            return it != _rewardedAdUnitIdStatus.end() && it->second;
        };
        // The loaded flags choose one unit, high before mid before normal, and the SDK is asked
        // about that one alone. With high not loaded, mid flagged as loaded but no longer ready,
        // and normal ready, the answer is false.
        const std::string& unit =
            loaded(_rewarded.high) ? _rewarded.high : loaded(_rewarded.mid) ? _rewarded.mid : _rewarded.normal;
        return IsSdkReady(kFormat, unit);
    }
    return IsSdkReady(kFormat, _rewarded.standard);
}

// When a unit is shown, this call returns without a result; the result follows from the later
// reports, a close or a display failure. A caller must therefore be ready for the callback both
// during this call and long after it.
void QVAdvertisementManager::showRewardedVideo(RewardedAdCategory category, RewardedAdSource source,
                                               const std::string& item) {
    // Whatever happens, this call gets its one result: Failed at once when nothing shows.
    auto nothingToShow = [this](const char* why) {
        DrovmarkLog::Log(kEvents, std::string("showRewardedVideo: ") + why);
        NoteUnitEvent(kFormat, "", "show failed");
        // DeliverRewardedResult sends nothing unless a result is owed, so the debt is set up first
        // and the delivery clears it again.
        _rewardedResultOwed = true;
        DeliverRewardedResult(QVRewardedAdResult::Failed);
    };
    if (!IsMediationReady()) return nothingToShow("mediation not ready");
    // The tap is noted before a unit is looked for, so a show that finds nothing ready still has
    // its tap, while one turned away by the mediation check does not.
    QuorvikRewardedAd::ShowTapped(_quorvikRewardedAd, category, source, item);
    if (HasPendingShow(kFormat)) {
        // A new show supersedes one still owed from a failed show: that one never pops up.
        DrovmarkLog::Log(kPostBid, "Rewarded pending show dropped: a new show was asked for");
        ClearPendingShow(kFormat);
    }
    if (IsRewardedPostBidActive()) {
        auto* unit = ReadyChainUnit(kFormat);
        if (!unit) return nothingToShow("no unit ready");
        DrovmarkLog::Log(kPostBid, "showRewardedVideo, unit[" + std::to_string(unit->Index) + "]");
        ShowUnit(kFormat, unit->Id);
        return;
    }
    // Here the SDK itself is asked about high and then mid, not the loaded flags. Normal is the
    // last resort and is shown without a readiness check, so this mode never answers through
    // nothingToShow once mediation is ready.
    if (RewardedMode() == UnitMode::BidFloor) {
        if (IsSdkReady(kFormat, _rewarded.high)) {
            DrovmarkLog::Log(kBidFloor, "showRewardedVideo, high");
            ShowUnit(kFormat, _rewarded.high);
        } else if (IsSdkReady(kFormat, _rewarded.mid)) {
            DrovmarkLog::Log(kBidFloor, "showRewardedVideo, mid");
            ShowUnit(kFormat, _rewarded.mid);
        } else {
            DrovmarkLog::Log(kBidFloor, "showRewardedVideo, normal");
            ShowUnit(kFormat, _rewarded.normal);
        }
        return;
    }
    if (!IsSdkReady(kFormat, _rewarded.standard)) return nothingToShow("no ad ready");
    ShowUnit(kFormat, _rewarded.standard);
}

// A fill moves the loading on by one step: a chain asks its next unit, bid floor asks the next
// lower one, and standard has nothing further to ask. The record, the publisher log and the public
// event come after that request, so the next unit's load is logged before this fill's details.
void QVAdvertisementManager::OnRewardedVideoLoadedEvent(const std::string& unitId, const MediationAdInfo& info) {
    DrovmarkLog::Log(kEvents, "OnRewardedVideoLoadedEvent: " + DescribeAd(kFormat, info));
    NoteUnitEvent(kFormat, unitId, "loaded");
    if (auto* chain = ActiveChain(kFormat)) {
        _rewardedAdUnitIdStatus[unitId] = true;
        bool shown = false;
        // True when a failed show is still owed on this very unit. It is shown at once, and the
        // shown flag then keeps the chain from loading further under it.
        if (TakePendingShow(kFormat, unitId)) {
            DrovmarkLog::Log(kPostBid, "Rewarded pending show: unit " + UnitRole(kFormat, unitId) + " loaded. Showing now");
            ShowUnit(kFormat, unitId);
            shown = true;
        }
        if (auto* unit = chain->GetUnit(unitId)) {
            // Revenue is for one impression and eCPM for a thousand: 0.002 becomes 2.00.
            const double ecpm = info.Revenue * 1000.0;
            auto* previous = chain->GetPreviousUnit(unit);
            // A drop is logged and nothing more: the unit keeps its fill, its eCPM is stored and
            // the chain moves on. The test of previous guards the message, which reads its
            // LastECPM.
            if (!chain->IsEcpmValid(unit, ecpm) && previous)
                DrovmarkLog::Log(kPostBid, fmt::format("Rewarded eCPM dropped. unit[{0}] {1:.2f} <= prev {2:.2f}",
                                                       unit->Index, ecpm, previous->LastECPM));
            chain->UpdateLastEcpm(unit, ecpm);
            // After an immediate show next is null and both resets below are skipped as well: if
            // RA fills for an owed show in a chain of RA and RB, RB is not asked and the cycle
            // stays as it was.
            auto* next = shown ? nullptr : chain->GetNextUnit(unit);
            // A next unit that failed too many times in a row ends the cycle here, just as the end
            // of the chain does.
            if (next && chain->IsUnitDisabledDueToConsecutiveFails(next)) {
                DrovmarkLog::Log(kPostBid, fmt::format("Rewarded loaded unit[{0}] {1}. Next unit[{2}] {3} disabled "
                                                       "(consecutive fails). Not requesting",
                                                       unit->Index, UnitRole(kFormat, unit->Id), next->Index,
                                                       UnitRole(kFormat, next->Id)));
                chain->ResetCycle();
            } else if (next) {
                DrovmarkLog::Log(kPostBid, fmt::format("Requesting next rewarded unit: [{0}] {1}", next->Index,
                                                       UnitRole(kFormat, next->Id)));
                RequestRewardedAd(next->Id);
            } else if (!shown) {
                chain->ResetCycle();
            }
        }
    } else if (unitId == _rewarded.standard) {
        _isRewardedReady = true;
    } else {
        DrovmarkLog::Log(kBidFloor, "OnRewardedVideoLoadedEvent ad unit id : " + UnitRole(kFormat, unitId));
        _rewardedAdUnitIdStatus[unitId] = true;
        // The ladder goes down one unit per fill: high asks mid, mid asks normal, and a fill of
        // normal asks nothing more.
        if (unitId == _rewarded.high) {
            DrovmarkLog::Log(kBidFloor, "OnRewardedVideoLoadedEvent high.. request mid");
            RequestRewardedAd(_rewarded.mid);
        } else if (unitId == _rewarded.mid) {
            DrovmarkLog::Log(kBidFloor, "OnRewardedVideoLoadedEvent mid.. request norm");
            RequestRewardedAd(_rewarded.normal);
        }
    }
    rewardedRequestTimerIndex = 0;
    SendAdRecord("OnRewardedVideoLoadedEvent", kFormat, unitId, info, true, true);
    LogPublisherLoaded(kFormat, unitId, info, _quorvikRewardedAd.adUuid);
    OnQuorvikAdsRewardedVideoLoadedEvent(info.NetworkName);
    Drovmark::ResetSoundWithDelay();
}

// A load failure concerns no shown ad, so no result is delivered here. The unit's flag drops, a
// retry routine starts, and the placement is closed as failed.
void QVAdvertisementManager::OnRewardedVideoFailedEvent(const std::string& unitId, const MediationErrorInfo& error) {
    DrovmarkLog::Log(kEvents, "OnRewardedVideoFailedEvent: " + DescribeError(error));
    NoteUnitEvent(kFormat, unitId, "load failed");
    if (ActiveChain(kFormat)) {
        _rewardedAdUnitIdStatus[unitId] = false;
        // A unit outside the chain is retried too (through the chain's first unit), so the
        // rewarded loading never stops on it.
        StartRoutine(RequestRewardedAgain(unitId));
    } else if (unitId == _rewarded.standard) {
        _isRewardedReady = false;
        StartRoutine(RequestRewardedAgain(""));
    } else {
        DrovmarkLog::Log(kBidFloor, "OnRewardedVideoFailedEvent ad unit id : " + UnitRole(kFormat, unitId));
        _rewardedAdUnitIdStatus[unitId] = false;
        StartRoutine(RequestRewardedAgain(unitId));
    }
    SendErrorRecord("OnRewardedVideoFailedEvent", kFormat, unitId, error, true);
    LogPublisherLoadFailed(error, _quorvikRewardedAd.adUuid);
    // The publisher log and this call both need the record of the failed load, so RefreshAd may
    // replace it only after them.
    QuorvikRewardedAd::VideoFailedToPlay(_quorvikRewardedAd);
    _quorvikRewardedAd = QuorvikRewardedAd::RefreshAd();
    OnQuorvikAdsRewardedVideoFailedEvent(unitId, error.Message);
}

// The id is taken by value and moved on, so this step keeps no reference to the string of the SDK
// report, which may be gone when the delayed retry goes out.
engine::Routine QVAdvertisementManager::RequestRewardedAgain(std::string unitId) {
    return RequestAgain(kFormat, std::move(unitId));
}

void QVAdvertisementManager::OnRewardedVideoShownEvent(const std::string& unitId, const MediationAdInfo& info) {
    DrovmarkLog::Log(kEvents, "OnRewardedVideoShownEvent: " + DescribeAd(kFormat, info));
    NoteUnitEvent(kFormat, unitId, "displayed");
    // These two flags carry the ad's outcome from its display to CheckReward. Clearing the reward
    // here keeps the reward of an earlier ad from turning an early close of this one into
    // Finished.
    _isRewardAvailable = false;
    _rewardedResultOwed = true;
    if (auto* chain = ActiveChain(kFormat)) {
        if (chain->GetUnit(unitId)) chain->SetCycleStartUnit(unitId);
        _rewardedAdUnitIdStatus[unitId] = false;
    } else if (unitId != _rewarded.standard) {
        DrovmarkLog::Log(kBidFloor, "OnRewardedVideoShownEvent ad unit id : " + UnitRole(kFormat, unitId));
        // A displayed ad is spent. If the flag stayed up, isRewardedVideoAvailable would go on
        // choosing this unit over a lower one that is loaded.
        _rewardedAdUnitIdStatus[unitId] = false;
    } else {
        _isRewardedReady = false;
    }
    const Ilrd record = SendAdRecord("OnRewardedVideoShownEvent", kFormat, unitId, info, true, true);
    QuorvikRewardedAd::VideoShown(_quorvikRewardedAd, record);
    OnQuorvikAdsRewardedVideoShownEvent();
}

// A chain first tries an earlier unit that is ready, then leaves the show owed on a unit still to
// load. Both ways return early, past RewardedShowFailed, because the caller may yet get an ad. The
// other modes ask for a refill and fail at once.
void QVAdvertisementManager::OnRewardedVideoFailedToPlayEvent(const std::string& unitId,
                                                              const MediationErrorInfo& error,
                                                              const MediationAdInfo& info) {
    DrovmarkLog::Log(kEvents, "OnRewardedVideoFailedToPlayEvent: " + DescribeError(error));
    NoteUnitEvent(kFormat, unitId, "display failed");
    // The refill below starts a new placement record; the failure is this ad's.
    const std::string impressionId = _quorvikRewardedAd.adUuid;
    if (auto* chain = ActiveChain(kFormat)) {
        _rewardedAdUnitIdStatus[unitId] = false;
        if (auto* unit = chain->GetUnit(unitId)) {
            // Walks back from the failed unit, and the nearest ready one wins: if unit[2] fails
            // and unit[1] is not ready, unit[0] is shown. Later units are not tried.
            for (auto* previous = chain->GetPreviousUnit(unit); previous; previous = chain->GetPreviousUnit(previous)) {
                if (!IsSdkReady(kFormat, previous->Id)) continue;
                // The substitute's close answers the caller.
                DrovmarkLog::Log(kPostBid, fmt::format("Rewarded show fail for unit[{0}]. Fallback to unit[{1}]",
                                                       unit->Index, previous->Index));
                ShowUnit(kFormat, previous->Id);
                return;
            }
            // The search starts at the chain's first unit and may find the failed unit itself:
            // when the first unit fails with nothing before it, that same unit is asked again and
            // waited for.
            if (auto* missing = FirstNotReady(kFormat, 0)) {
                // Owed until the substitute loads, for PendingShowSeconds at most.
                DrovmarkLog::Log(kPostBid, fmt::format("Rewarded show fail, no fallback. Requesting unit[{0}]",
                                                       missing->Index));
                // This report's references are gone by the time the wait runs out, so the error,
                // ad info and impression id are kept for a failure reported that late.
                _pendingRewardedError = error;
                _pendingRewardedInfo = info;
                _pendingRewardedImpressionId = impressionId;
                // Set before the request, so that the fill finds the pending show however soon it
                // is reported.
                SetPendingShow(kFormat, missing->Id);
                RequestRewardedAd(missing->Id);
                return;
            }
            // Reached when no earlier unit is ready and none is left to load, for instance when
            // the first unit fails while the SDK still counts the whole chain as ready.
            StartRoutine(RequestRewardedAgain(unitId));
        }
    } else if (unitId == _rewarded.standard) {
        _isRewardedReady = false;
        RequestRewardedAd(_rewarded.standard);
    } else {
        DrovmarkLog::Log(kBidFloor, "OnRewardedVideoFailedToPlayEvent ad unit id : " + UnitRole(kFormat, unitId));
        _rewardedAdUnitIdStatus[unitId] = false;
        // A failed high goes on to mid; a failed mid or normal starts again at high.
        RequestRewardedAd(unitId == _rewarded.high ? _rewarded.mid : _rewarded.high);
    }
    RewardedShowFailed(unitId, error, info, impressionId);
}

// Ends a show that failed for good. The impression id comes in as an argument because the current
// placement record may already belong to the next ad. The result goes out before the
// failed-to-play event.
void QVAdvertisementManager::RewardedShowFailed(const std::string& unitId, const MediationErrorInfo& error,
                                                const MediationAdInfo& info, const std::string& impressionId) {
    DeliverRewardedResult(QVRewardedAdResult::Failed);
    SendErrorRecord("OnRewardedVideoFailedToPlayEvent", kFormat, unitId, error, false);
    // The publisher adapter is optional; without it the record and the events still go out.
    if (_halvoPublishingAdapter)
        _halvoPublishingAdapter->LogAdFailedEvent(impressionId, info.CreativeIdentifier, info.LatencyMillis,
                                                  error.CodeName, error.Message);
    OnQuorvikAdsRewardedVideoFailedToPlayEvent();
}

// Only marks the reward; Finished is delivered at the close. This relies on the reward being
// reported before the close, since a close without the mark counts as a skip. The reward's own
// content is not used.
void QVAdvertisementManager::OnRewardedVideoReceivedRewardEvent(const std::string& unitId, const MediationReward&,
                                                                const MediationAdInfo& info) {
    DrovmarkLog::Log(kEvents, "OnRewardedVideoReceivedRewardEvent: " + DescribeAd(kFormat, info));
    NoteUnitEvent(kFormat, unitId, "reward");
    _isRewardAvailable = true;
    if (auto* chain = ActiveChain(kFormat)) chain->SetCycleStartUnit(unitId);
    SendAdRecord("OnRewardedVideoReceivedRewardEvent", kFormat, unitId, info, false, false);
    OnQuorvikAdsRewardedVideoReceivedRewardEvent(info.NetworkName);
    QuorvikEventUtils::GetInstance().SendRewardedEvents();
}

// The order matters: the placement is copied, the refill is asked, the result is delivered, and
// only then does the closed event go out, so a listener to that event already has the result.
void QVAdvertisementManager::OnRewardedVideoClosedEvent(const std::string& unitId, const MediationAdInfo& info) {
    DrovmarkLog::Log(kEvents, "OnRewardedVideoClosedEvent: " + DescribeAd(kFormat, info));
    NoteUnitEvent(kFormat, unitId, "closed");
    // The refill below starts a new placement record; a skip is this ad's.
    QuorvikRewardedAd closed = _quorvikRewardedAd;
    if (auto* chain = ActiveChain(kFormat)) {
        // Must come before cycleStartIndex is read below, as the search for a unit to refill
        // begins at that index.
        chain->SetCycleStartUnit(unitId);
        _rewardedAdUnitIdStatus[unitId] = false;
        if (auto* missing = FirstNotReady(kFormat, chain->cycleStartIndex())) {
            DrovmarkLog::Log(kPostBid, fmt::format("Rewarded closed. Requesting unit[{0}] to refill (from cycle start)",
                                                   missing->Index));
            RequestRewardedAd(missing->Id);
        }
    } else if (unitId == _rewarded.standard) {
        RequestRewardedAd(_rewarded.standard);
    } else {
        DrovmarkLog::Log(kBidFloor, "OnRewardedVideoClosedEvent ad unit id : " + UnitRole(kFormat, unitId));
        _rewardedAdUnitIdStatus[unitId] = false;
        // Whichever unit was closed, loading starts again from high, and the fills lead down to
        // mid and normal.
        RequestRewardedAd(_rewarded.high);
    }
    CheckReward(closed);
    SendAdRecord("OnRewardedVideoClosedEvent", kFormat, unitId, info, false, false);
    OnQuorvikAdsRewardedVideoClosedEvent();
    Drovmark::ResetSoundWithDelay();
}

// Turns the two flags into the result: nothing owed gives none, a reward gives Finished, otherwise
// Skipped. The skip is noted on the caller's copy, since the member may already hold the next ad's
// record.
void QVAdvertisementManager::CheckReward(QuorvikRewardedAd& closed) {
    // A close of an ad already answered (its failure, an earlier close) is no skip.
    if (!_rewardedResultOwed) {
        DrovmarkLog::Log(kEvents, "Rewarded close with no result owed");
        return;
    }
    if (_isRewardAvailable) {
        DeliverRewardedResult(QVRewardedAdResult::Finished);
        return;
    }
    QuorvikRewardedAd::VideoSkipped(closed);
    // Without a refill the next ad would go on with the skipped one's record.
    if (_quorvikRewardedAd.adUuid == closed.adUuid) _quorvikRewardedAd = QuorvikRewardedAd::RefreshAd();
    DeliverRewardedResult(QVRewardedAdResult::Skipped);
}

// The single gate to the callback: each debt pays out once, so callers may report an end twice
// without checking first.
void QVAdvertisementManager::DeliverRewardedResult(QVRewardedAdResult result) {
    if (!_rewardedResultOwed) {
        // A second report for the same ad (a close after its failure): its one result went out.
        DrovmarkLog::Log(kEvents, std::string("Rewarded result ") + ResultName(result) + " not delivered: none owed");
        return;
    }
    // Cleared before the callback runs, because the callback may ask for a new show. Cleared
    // afterwards, it would wipe out the debt of that new show.
    _rewardedResultOwed = false;
    NoteUnitEvent(kFormat, "", std::string("result ") + ResultName(result));
    // Without a callback the result is dropped but counts as delivered.
    if (rewardedAdResultCallback) rewardedAdResultCallback(result);
}

// A click changes neither the two outcome flags nor the placement record, so it has no say in the
// result.
void QVAdvertisementManager::OnRewardedVideoClickedEvent(const std::string& unitId, const MediationAdInfo& info) {
    NoteUnitEvent(kFormat, unitId, "clicked");
    SendAdRecord("OnRewardedVideoClickedEvent", kFormat, unitId, info, false, false);
    if (_halvoPublishingAdapter)
        _halvoPublishingAdapter->LogAdClickEvent(_quorvikRewardedAd.adUuid, info.CreativeIdentifier, info.LatencyMillis);
    OnQuorvikAdsRewardedVideoClickedEvent();
}
