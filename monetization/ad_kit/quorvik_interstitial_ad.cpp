/*
 * Carries one interstitial's record through its life and reports it. RefreshAd makes the record
 * with its id, and the later operations write their outcome into that same record and log it.
 * ShowCalled, VideoFailedToPlay and VideoClosed also send a placement event, while the others
 * leave their changes for the next event. FireEvent sends whatever the record holds at that
 * moment, so the fields have to be written before it runs.
 */
#include "monetization/ad_kit/quorvik_interstitial_ad.h"

#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/drovmark_log.h"
#include "foundation/sdk/level_monitor.h"
#include "monetization/ad_kit/ulid.h"

const char* WireValue(InterstitialAdSource source) {
    switch (source) {
        case InterstitialAdSource::InLevel: return "in_level";
        case InterstitialAdSource::LevelComplete: return "level_complete";
        case InterstitialAdSource::LevelFail: return "level_fail";
        case InterstitialAdSource::Restart: return "restart";
        case InterstitialAdSource::InMeta: return "in_meta";
        case InterstitialAdSource::InSideLoop: return "in_side_loop";
        case InterstitialAdSource::Other: return "other";
    }
    // Reached only by a value outside the enumerators, such as a cast integer, which then goes out
    // as "other".
    return "other";
}

namespace {

void Log(const std::string& what, const QuorvikInterstitialAd& ad) {
    DrovmarkLog::Log(QuorvikInterstitialAd::Tag, what + " " + ad.ToString());
}

}  // namespace

// The only place adUuid is filled. The caller has to pass this same record to the later operations
// for its events to share one id.
QuorvikInterstitialAd QuorvikInterstitialAd::RefreshAd() {
    DrovmarkLog::Log(Tag, "RefreshAd");
    QuorvikInterstitialAd ad;
    ad.adUuid = Ulid::New();
    return ad;
}

QuorvikInterstitialAd& QuorvikInterstitialAd::ShowCalled(QuorvikInterstitialAd& ad, InterstitialAdSource source) {
    ad.eventType = InterstitialAdEventType::TypeShowCalled;
    ad.source = WireValue(source);
    // On a fresh record this event carries result -1 and an empty mediation_info, since neither is
    // known yet.
    ad.FireEvent();
    Log("ShowCalled", ad);
    return ad;
}

QuorvikInterstitialAd& QuorvikInterstitialAd::VideoAdReady(QuorvikInterstitialAd& ad, const Ilrd& record) {
    // Joins the three parts with underscores: "cr", "NetA" and "pl" give "cr_NetA_pl". An empty
    // part still leaves its underscore.
    ad.mediation_info = record.creativeId + "_" + record.networkName + "_" + record.placement;
    Log("VideoAdReady", ad);
    return ad;
}

QuorvikInterstitialAd& QuorvikInterstitialAd::VideoShown(QuorvikInterstitialAd& ad) {
    // Sends nothing and leaves eventType alone; the 0 stays in the record.
    ad.result = static_cast<int>(InterstitialAdResult::Success);
    Log("VideoShown", ad);
    return ad;
}

QuorvikInterstitialAd& QuorvikInterstitialAd::VideoFailedToLoad(QuorvikInterstitialAd& ad) {
    // A failed load is kept in the record and the log only, as result 1.
    ad.result = static_cast<int>(InterstitialAdResult::LoadFailed);
    Log("VideoFailedToLoad", ad);
    return ad;
}

void QuorvikInterstitialAd::VideoFailedToPlay(QuorvikInterstitialAd& ad) {
    ad.eventType = InterstitialAdEventType::ShowFailed;
    ad.result = static_cast<int>(InterstitialAdResult::ShowFailed);
    Log("VideoFailedToPlay", ad);
    ad.FireEvent();
}

void QuorvikInterstitialAd::VideoClosed(QuorvikInterstitialAd& ad) {
    ad.eventType = InterstitialAdEventType::Closed;
    ad.result = static_cast<int>(InterstitialAdResult::Success);
    Log("VideoClosed", ad);
    ad.FireEvent();
}

QuorvikInterstitialAd& QuorvikInterstitialAd::Impression(QuorvikInterstitialAd& ad) {
    // This type is not sent from here: VideoClosed or VideoFailedToPlay replaces it before firing.
    ad.eventType = InterstitialAdEventType::TypeImpression;
    ad.result = static_cast<int>(InterstitialAdResult::Success);
    Log("Impression", ad);
    return ad;
}

void QuorvikInterstitialAd::FireEvent() const {
    // The level is looked up at the moment of sending, so a close reports the level current at the
    // close, not the one at the show call.
    Drovmark::InterstitialEvent(eventType, LevelMonitor::GetInstance().current(), source, adUuid, result,
                                mediation_info);
}

std::string QuorvikInterstitialAd::ToString() const {
    return "{source: " + source + ", adUuid: " + adUuid + ", mediation_info: " + mediation_info +
           ", eventType: " + eventType + ", result: " + std::to_string(result) + "}";
}
