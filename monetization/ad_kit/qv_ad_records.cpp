// The wrapper's ad records: the send, and what a post-bid chain adds to its units' records.
#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/qv_ad_format.h"
#include "monetization/ad_kit/qv_advertisement_manager.h"

void QVAdvertisementManager::SendAdEvent(const std::string& type, const Ilrd& record) {
    // Serialised once: the record goes out as a JSON object, never as a text holding one.
    Drovmark::AdEventV2(type, Ilrd::ConvertToJson(record));
}

namespace {

// Gives null for a missing manager, an id the manager does not know and a unit without a name, so
// callers need a single null test before they touch the record.
PostBidAdUnitState* NamedChainUnit(PostBidAdUnitManager* manager, const std::string& unitId) {
    if (!manager) return nullptr;
    PostBidAdUnitState* unit = manager->GetUnit(unitId);
    return unit && !unit->PostbidAdUnitName.empty() ? unit : nullptr;
}

}  // namespace

void QVAdvertisementManager::ApplyPostbidIlrdAdUnitName(AdFormat format, const std::string& unitId, Ilrd& record) {
    auto* manager = format == AdFormat::Rewarded ? _rewardedPostBidManager.get() : _interstitialPostBidManager.get();
    // The line above picks the interstitial manager for everything but Rewarded. Without this
    // reset a banner's id would be looked up among the interstitial units.
    if (format == AdFormat::Banner) manager = nullptr;
    if (auto* unit = NamedChainUnit(manager, unitId)) record.adUnitName = unit->PostbidAdUnitName;
}

void QVAdvertisementManager::ApplyPostbidIlrdLoadFailed(AdFormat format, const std::string& unitId, Ilrd& record) {
    auto* manager = format == AdFormat::Rewarded ? _rewardedPostBidManager.get() : _interstitialPostBidManager.get();
    if (format == AdFormat::Banner) manager = nullptr;
    auto* unit = NamedChainUnit(manager, unitId);
    if (!unit) return;
    record.adUnitName = unit->PostbidAdUnitName;
    // The stored count holds the failed cycles before this one and is only read here, not raised.
    // The failure being reported is added on top: a unit with 1 stored is reported as 2.
    record.consecutiveFailCycles = unit->ConsecutiveFailCycles + 1;
    record.maxConsecutiveFailCycles = unit->MaxConsecutiveFailCycles;
}

// Compares by text, exactly and with case; a name outside the three gives Unknown instead of
// failing.
PublishingAdFormat QVAdvertisementManager::ToPublishingAdFormat(const std::string& qvAdFormat) {
    if (qvAdFormat == QVAdFormat::Interstitial) return PublishingAdFormat::Interstitial;
    if (qvAdFormat == QVAdFormat::RewardedAd) return PublishingAdFormat::Rewarded;
    if (qvAdFormat == QVAdFormat::Banner) return PublishingAdFormat::Banner;
    return PublishingAdFormat::Unknown;
}

const char* QVAdvertisementManager::QVFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return QVAdFormat::Interstitial;
        case AdFormat::Rewarded: return QVAdFormat::RewardedAd;
        case AdFormat::Banner: return QVAdFormat::Banner;
    }
    // Reached only by a value outside the three enumerators.
    return QVAdFormat::Interstitial;
}
