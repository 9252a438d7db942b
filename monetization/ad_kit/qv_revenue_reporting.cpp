// The wrapper's revenue reporting: each paid impression fans out to attribution, revenue
// forwarding, lifetime value, analytics, the social network and the parent publisher, in
// that order, on the main thread.

#include "foundation/sdk/qv_ad_format.h"
#include "monetization/ad_kit/ltv_manager.h"
#include "monetization/ad_kit/qv_advertisement_manager.h"
#include "monetization/ad_kit/revenue_forwarding_utils.h"

// May be called from the SDK's own thread, so it does no reporting itself. It copies what the
// report needs and leaves the rest to LogRevenue on the main thread.
void QVAdvertisementManager::OnImpressionTrackedEvent(const std::string&, const MediationAdInfo& info,
                                                      const std::string& adFormat) {
    // Taken now rather than in the queued action, because the next ad may replace the current
    // records before that action runs.
    ImpressionPlacement placement{_quorvikInterstitialAd, _quorvikRewardedAd};
    engine::Ref<QVAdvertisementManager> self(this);
    // The info and format are captured by value, since the caller's references need not outlive
    // this call. The wrapper reference is tested when the action runs, and if it is empty by then
    // the report is dropped.
    ExecuteOnMainThread([self, info, adFormat, placement] {
        if (self) self->LogRevenue(info, adFormat, placement);
    });
}

// Builds the extras for attribution and also moves the placement record on to its impression
// state, which is why placement is passed by reference. A format other than rewarded or
// interstitial, such as a banner, gets just the three common keys.
AdapterTextMap QVAdvertisementManager::RevenueExtras(const MediationAdInfo& info, const std::string& adFormat,
                                                     ImpressionPlacement& placement) {
    AdapterTextMap extras{{"ad_format", adFormat},
                          {"network_placement", info.NetworkPlacement},
                          {"creative_id", info.CreativeIdentifier}};
    // The impression's own placement record; the current one too while it is still that ad.
    if (adFormat == QVAdFormat::RewardedAd) {
        QuorvikRewardedAd& ad = QuorvikRewardedAd::Impression(placement.rewarded);
        // If ad A was shown and ad B has since been requested, the ids differ: the extras carry A,
        // and B's record stays untouched. While A is still current, it takes over the impression
        // state.
        if (_quorvikRewardedAd.adUuid == ad.adUuid) _quorvikRewardedAd = ad;
        extras["ad_uuid"] = ad.adUuid;
        extras["ad_placement_category"] = ad.category;
        extras["ad_placement_source"] = ad.source;
        extras["ad_placement_item"] = ad.item;
    } else if (adFormat == QVAdFormat::Interstitial) {
        QuorvikInterstitialAd& ad = QuorvikInterstitialAd::Impression(placement.interstitial);
        if (_quorvikInterstitialAd.adUuid == ad.adUuid) _quorvikInterstitialAd = ad;
        extras["ad_uuid"] = ad.adUuid;
        extras["ad_placement_source"] = ad.source;
    }
    return extras;
}

void QVAdvertisementManager::LogRevenue(const MediationAdInfo& info, const std::string& adFormat,
                                        ImpressionPlacement placement) {
    // Runs even without an attribution adapter, because it also updates the placement records.
    const AdapterTextMap extras = RevenueExtras(info, adFormat, placement);
    // Without an attribution SDK only its own report is missing; the others still go out.
    if (_attributionAdapter)
        _attributionAdapter->TrackAdRevenue(_attributionAdapter->revenueSource(), info.Revenue, "USD", info.NetworkName,
                                            info.AdUnitIdentifier, info.Placement, info.AdFormat,
                                            info.AdUnitIdentifier, extras);
    if (auto* forwarding = RevenueForwardingUtils::Instance()) forwarding->UpdateRevenue(info);
    // The total grows after forwarding and before analytics. With a total of 0 and revenue of 0.5,
    // forwarding still sees 0 and the later reports see 0.5.
    if (_ltvManager) LtvManager::GetInstance().UpdateRevenue(info.Revenue);
    if (_analyticsAdapter) {
        const AdapterParameters impression{{"ad_platform", std::string(AdPlatform)},
                                           {"ad_source", info.NetworkName},
                                           {"ad_unit_name", info.AdUnitIdentifier},
                                           {"ad_format", adFormat},
                                           {"value", info.Revenue},
                                           {"currency", std::string("USD")}};
        // The same parameters go out under two event names.
        _analyticsAdapter->LogEvent("ad_impression", impression);
        _analyticsAdapter->LogEvent("custom_ad_impression", impression);
    }
    if (_socialNetworkAdapter)
        _socialNetworkAdapter->LogAppEvent("AdImpression", static_cast<float>(info.Revenue), {{"sn_currency", "USD"}});
    if (_halvoPublishingAdapter) {
        const PublishingAdFormat format = ToPublishingAdFormat(adFormat);
        // Stays empty for formats without a placement record, such as banners.
        std::string impressionId;
        if (format == PublishingAdFormat::Interstitial) impressionId = placement.interstitial.adUuid;
        if (format == PublishingAdFormat::Rewarded) impressionId = placement.rewarded.adUuid;
        _halvoPublishingAdapter->LogAdImpressionEvent(info.AdUnitIdentifier, impressionId, format, info.NetworkName,
                                                      info.NetworkPlacement, info.Revenue, info.RevenuePrecision);
    }
}
