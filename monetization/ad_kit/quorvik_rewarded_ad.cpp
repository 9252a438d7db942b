/*
 * Carries one rewarded ad's record from the tap to its end and reports it. RefreshAd gives the
 * record its id, ShowTapped fills in what was asked for and where, and the later operations add
 * the outcome. ShowTapped, VideoFailedToPlay and VideoSkipped send a placement event, while
 * VideoShown and Impression only update and log. Each event is built from the whole record, so
 * values set early are repeated in the later ones.
 */
#include "monetization/ad_kit/quorvik_rewarded_ad.h"

#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/drovmark_log.h"
#include "foundation/sdk/level_monitor.h"
#include "monetization/ad_kit/ulid.h"

const char* WireValue(RewardedAdCategory category) {
    switch (category) {
        case RewardedAdCategory::Upgrade: return "upgrade";
        case RewardedAdCategory::Cosmetic: return "cosmetic";
        case RewardedAdCategory::Booster: return "booster";
        case RewardedAdCategory::Income: return "income";
        // The wire text is spelled differently from the enumerator, and the tests expect "gotcha".
        // Changing it would change the category that events carry.
        case RewardedAdCategory::Gatcha: return "gotcha";
        case RewardedAdCategory::Level: return "level";
        case RewardedAdCategory::Other: return "other";
    }
    // Only a value outside the enumerators gets here.
    return "other";
}

// The argument's enum type picks between the two overloads, so each has its own "other".
const char* WireValue(RewardedAdSource source) {
    switch (source) {
        case RewardedAdSource::NormalLevel: return "normal_level";
        case RewardedAdSource::Shop: return "shop";
        case RewardedAdSource::SpecialLevel: return "special_level";
        case RewardedAdSource::Meta: return "meta";
        case RewardedAdSource::IapStore: return "iap_store";
        case RewardedAdSource::LiveEvent: return "live_event";
        case RewardedAdSource::Other: return "other";
    }
    return "other";
}

namespace {

void Log(const std::string& what, const QuorvikRewardedAd& ad) {
    DrovmarkLog::Log(QuorvikRewardedAd::Tag, what + " " + ad.ToString());
}

}  // namespace

QuorvikRewardedAd QuorvikRewardedAd::RefreshAd() {
    DrovmarkLog::Log(Tag, "RefreshAd");
    QuorvikRewardedAd ad;
    // Later operations keep this id, so a new ad needs a new record for its events to be told
    // apart.
    ad.adUuid = Ulid::New();
    return ad;
}

QuorvikRewardedAd& QuorvikRewardedAd::ShowTapped(QuorvikRewardedAd& ad, RewardedAdCategory category,
                                                 RewardedAdSource source, const std::string& item) {
    ad.eventType = RewardedAdEventType::Tapped;
    // Category, source and item are written only here. They have to be in place before FireEvent
    // below, and they stay for the events that follow.
    ad.category = WireValue(category);
    ad.source = WireValue(source);
    ad.item = item;
    ad.FireEvent();
    Log("ShowTapped", ad);
    return ad;
}

QuorvikRewardedAd& QuorvikRewardedAd::VideoShown(QuorvikRewardedAd& ad, const Ilrd& record) {
    ad.result = static_cast<int>(RewardedAdResult::Success);
    // Before this runs mediation_info is empty. With creative "cr", network "NetB" and placement
    // "pl" it becomes "cr_NetB_pl", which a later failed show or skip then carries.
    ad.mediation_info = record.creativeId + "_" + record.networkName + "_" + record.placement;
    Log("VideoShown", ad);
    return ad;
}

void QuorvikRewardedAd::VideoFailedToPlay(QuorvikRewardedAd& ad) {
    ad.eventType = RewardedAdEventType::ShowFailed;
    // Replaces the 0 that VideoShown may have left, so the event goes out with 2.
    ad.result = static_cast<int>(RewardedAdResult::ShowFailed);
    Log("VideoFailedToPlay", ad);
    ad.FireEvent();
}

void QuorvikRewardedAd::VideoSkipped(QuorvikRewardedAd& ad) {
    // Only the type changes. A skip straight after the tap sends result -1, and one after
    // VideoShown sends 0.
    ad.eventType = RewardedAdEventType::Skipped;
    Log("VideoSkipped", ad);
    ad.FireEvent();
}

QuorvikRewardedAd& QuorvikRewardedAd::Impression(QuorvikRewardedAd& ad) {
    // Unlike the interstitial's Impression, this leaves result as it is. The type stays in the
    // record until the next operation replaces it.
    ad.eventType = RewardedAdEventType::TypeImpression;
    Log("Impression", ad);
    return ad;
}

void QuorvikRewardedAd::FireEvent() const {
    // Reads the level current at the time of sending, so the tap and a later event of one ad can
    // report different levels.
    Drovmark::RewardedEvent(eventType, LevelMonitor::GetInstance().current(), source, adUuid, result, mediation_info,
                            category, item);
}

std::string QuorvikRewardedAd::ToString() const {
    return "{category: " + category + ", source: " + source + ", item: " + item + ", adUuid: " + adUuid +
           ", mediation_info: " + mediation_info + ", eventType: " + eventType +
           ", result: " + std::to_string(result) + "}";
}
