// The start-up's part of the interstitial and rewarded units: one request per unit (through
// the chain's floor in post-bid mode, after a first bid when the bidder has a slot), the
// loaded mark and the ready tests. The banner's are in qv_banner_unit.cpp.
#include <cmath>

#include "engine/time.h"
#include "foundation/sdk/drovmark_log.h"
#include "monetization/ad_kit/qv_advertisement_manager.h"

namespace {

constexpr const char* kEvents = "QVADS-EVENTS";

}  // namespace

void QVAdvertisementManager::RecordRequest(AdFormat format, const std::string& unitId) {
    _requests.push_back(
        {format, UnitRole(format, unitId), engine::Time::realtimeSinceStartupAsDouble() - _mediationReadyRealtime});
}

void QVAdvertisementManager::RequestInterstitial(const std::string& adUnitId) {
    DrovmarkLog::Log(kEvents, "RequestInterstitial: " + UnitRole(AdFormat::Interstitial, adUnitId));
    RequestFullScreen(AdFormat::Interstitial, adUnitId);
}

void QVAdvertisementManager::RequestRewardedAd(const std::string& adUnitId) {
    DrovmarkLog::Log(kEvents, "RequestRewardedAd: " + UnitRole(AdFormat::Rewarded, adUnitId));
    RequestFullScreen(AdFormat::Rewarded, adUnitId);
}

PostBidAdUnitManager* QVAdvertisementManager::ActiveChain(AdFormat format) const {
    if (format == AdFormat::Rewarded) return IsRewardedPostBidActive() ? _rewardedPostBidManager.get() : nullptr;
    return IsInterstitialPostBidActive() ? _interstitialPostBidManager.get() : nullptr;
}

void QVAdvertisementManager::RequestFullScreen(AdFormat format, const std::string& adUnitId) {
    const bool rewarded = format == AdFormat::Rewarded;
    int& cycle = rewarded ? rewardedAdCycleId : interstitialCycleId;
    std::string unit = adUnitId;
    if (auto* chain = ActiveChain(format)) {
        if (auto* chained = chain->GetUnit(adUnitId)) {
            if (chained->Index == 0) ++cycle;
        } else {
            auto* first = chain->GetChainFirstUnit();
            if (!first) return;
            unit = first->Id;  // a unit outside the chain asks the chain's first; same cycle
        }
    } else if (adUnitId == Units(format).high) {
        ++cycle;
    }
    RecordRequest(format, unit);
    if (!_sdk) return;
    bool& firstBid = rewarded ? isFirstRewardedVideoRequest : isFirstVideoInterstitialRequest;
    const std::string& slot = rewarded ? _bidderRewardedVideoSlotId : _bidderInterstitialVideoSlotId;
    if (!firstBid || slot.empty() || !_bidder) {
        LoadUnit(format, unit);
        return;
    }
    // The first request of the format waits for a bid, which goes to the SDK as local data.
    firstBid = false;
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
    auto sdk = _sdk;
    if (auto* chain = ActiveChain(format))
        chain->LoadWithEcpmFloor(unit, [sdk, format](const std::string& id) { sdk->Load(format, id); });
    else
        sdk->Load(format, unit);
}

void QVAdvertisementManager::OnUnitLoaded(AdFormat format, const std::string& unitId, const MediationAdInfo& info) {
    DrovmarkLog::Log(kEvents, std::string("Loaded ") + AdFormatName(format) + ": " + UnitRole(format, unitId));
    if (format == AdFormat::Banner) return OnBannerLoaded(unitId, info);
    const bool rewarded = format == AdFormat::Rewarded;
    if (unitId == Units(format).standard && !(rewarded ? IsRewardedPostBidActive() : IsInterstitialPostBidActive()))
        (rewarded ? _isRewardedReady : _isInterstitialReady) = true;
    else
        (rewarded ? _rewardedAdUnitIdStatus : _interstitialAdUnitIdStatus)[unitId] = true;
    if (rewarded)
        OnQuorvikAdsRewardedVideoLoadedEvent(info.NetworkName);
    else
        OnQuorvikAdsInterstitialLoadedEvent(info.NetworkName);
}

void QVAdvertisementManager::OnUnitLoadFailed(AdFormat format, const std::string& unitId,
                                              const MediationErrorInfo& error) {
    DrovmarkLog::Log(kEvents, std::string("Load failed ") + AdFormatName(format) + ": " + UnitRole(format, unitId) +
                                  " " + error.Message);
    if (format == AdFormat::Banner) return OnBannerLoadFailed(unitId, error);
    const bool rewarded = format == AdFormat::Rewarded;
    if (unitId == Units(format).standard)
        (rewarded ? _isRewardedReady : _isInterstitialReady) = false;
    else
        (rewarded ? _rewardedAdUnitIdStatus : _interstitialAdUnitIdStatus)[unitId] = false;
    if (rewarded)
        OnQuorvikAdsRewardedVideoFailedEvent(UnitRole(format, unitId), error.Message);
    else
        OnQuorvikAdsInterstitialFailedEvent(MediationError{error.Message, error.MediatedNetworkErrorCode});
}

bool QVAdvertisementManager::IsUnitReady(AdFormat format, const std::string& unitId) {
    if (!_sdk || !_isMediationInitialized) return false;
    const bool rewarded = format == AdFormat::Rewarded;
    auto* manager = rewarded ? _rewardedPostBidManager.get() : _interstitialPostBidManager.get();
    if (manager && (rewarded ? IsRewardedPostBidActive() : IsInterstitialPostBidActive())) {
        auto sdk = _sdk;
        auto isReady = [sdk, format](const std::string& id) { return sdk->IsReady(format, id); };
        return manager->GetHighestPriorityReadyUnit(isReady) || manager->GetAnyReadyUnit(isReady);
    }
    const auto& units = Units(format);
    if (_isBidFloorEnabled && (rewarded ? _isBidFloorRwEnabled : _isBidFloorIntEnabled)) {
        const auto& status = rewarded ? _rewardedAdUnitIdStatus : _interstitialAdUnitIdStatus;
        for (const std::string* id : {&units.high, &units.mid, &units.normal}) {
            auto it = status.find(*id);
            if (it != status.end() && it->second) return _sdk->IsReady(format, *id);
        }
        return false;
    }
    (void)unitId;
    return rewarded ? _isRewardedReady && _sdk->IsReady(format, units.standard) : _isInterstitialReady;
}

bool QVAdvertisementManager::isInterstitialReady() { return IsUnitReady(AdFormat::Interstitial, ""); }
bool QVAdvertisementManager::isRewardedVideoAvailable() { return IsUnitReady(AdFormat::Rewarded, ""); }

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
