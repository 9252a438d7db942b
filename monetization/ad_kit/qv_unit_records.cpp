// The records the interstitial and rewarded units send at each step: the impression-level
// record as the publisher SDK's ad event of the step's type, with the post-bid unit's name
// and fail counts where the chain knows them, and the parent publisher's load logs.
#include "foundation/sdk/drovmark.h"
#include "monetization/ad_kit/qv_advertisement_manager.h"

void QVAdvertisementManager::SendUnitRecord(const std::string& type, AdFormat format, const Ilrd& record) {
    Ilrd logged = record;
    if (!logged.adUnitId.empty()) logged.adUnitId = UnitRole(format, record.adUnitId);
    Drovmark::AdEventV2(type, Ilrd::ConvertToJson(record), Ilrd::ConvertToJson(logged));
}

Ilrd QVAdvertisementManager::SendAdRecord(const char* type, AdFormat format, const std::string& unitId,
                                          const MediationAdInfo& info, bool useEcpm, bool withUnitName) {
    Ilrd record = Ilrd::CreateIlrd(info, QVFormatName(format), cycleId(format), useEcpm);
    if (withUnitName) ApplyPostbidIlrdAdUnitName(format, unitId, record);
    SendUnitRecord(type, format, record);
    return record;
}

void QVAdvertisementManager::SendErrorRecord(const char* type, AdFormat format, const std::string& unitId,
                                             const MediationErrorInfo& error, bool loadFailure) {
    Ilrd record = Ilrd::CreateError(error, unitId, QVFormatName(format), cycleId(format));
    if (loadFailure) ApplyPostbidIlrdLoadFailed(format, unitId, record);
    SendUnitRecord(type, format, record);
}

void QVAdvertisementManager::SendRequestRecord(AdFormat format, const std::string& unitId) {
    const bool rewarded = format == AdFormat::Rewarded;
    Ilrd record = Ilrd::CreateIlrd(unitId, QVFormatName(format), cycleId(format));
    SendUnitRecord(rewarded ? "OnRewardedRequested" : "OnInterstitialRequested", format, record);
    // The requested unit goes in the impression id's place.
    if (_halvoPublishingAdapter) _halvoPublishingAdapter->LogAdLoadEvent(unitId);
}

void QVAdvertisementManager::LogPublisherLoaded(AdFormat format, const std::string& unitId,
                                                const MediationAdInfo& info, const std::string& impressionId) {
    if (!_halvoPublishingAdapter) return;
    _halvoPublishingAdapter->LogAdLoadedEvent(impressionId, info.CreativeIdentifier, info.LatencyMillis);
    _halvoPublishingAdapter->LogAdLoadedDetailsEvent(unitId, impressionId, info.NetworkName, ToPublishingAdFormat(QVFormatName(format)),
                                                     info.Revenue);
}

void QVAdvertisementManager::LogPublisherLoadFailed(const MediationErrorInfo& error, const std::string& impressionId) {
    if (_halvoPublishingAdapter)
        _halvoPublishingAdapter->LogAdLoadFailedEvent(impressionId, error.LatencyMillis, error.CodeName, error.Message);
}
