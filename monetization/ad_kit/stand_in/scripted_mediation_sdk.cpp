/*
 * Turns each SDK call into a line of text, with typed copies of some arguments, and does no ad
 * work by itself. The Play methods are the other direction: they update the ready set where the
 * event changes it and then call the listener directly, on the thread they run on. Code under test
 * therefore sees a load or a show succeed only after the matching play, and without a listener a
 * play changes the ready set at most.
 */
#include "monetization/ad_kit/stand_in/scripted_mediation_sdk.h"

#include <thread>

int ScriptedMediationSdk::Count(const std::string& prefix) const {
    int n = 0;
    // rfind with position 0 matches only at the start of the text. "Show" also counts "ShowBanner
    // ..." and "ShowMediationDebugger", so write "Show " with the space to count full-screen shows
    // alone.
    for (auto& c : calls)
        if (c.rfind(prefix, 0) == 0) ++n;
    return n;
}

void ScriptedMediationSdk::SetSdkKey(const std::string& key) {
    sdkKey = key;
    calls.push_back("SetSdkKey");
}
void ScriptedMediationSdk::SetVerboseLogging(bool on) {
    verbose = on;
    calls.push_back(std::string("SetVerboseLogging ") + (on ? "true" : "false"));
}
void ScriptedMediationSdk::SetUserId(const std::string& id) {
    userId = id;
    calls.push_back("SetUserId " + id);
}
void ScriptedMediationSdk::SetExtraParameter(const std::string& key, const std::string& value) {
    extraParameters[key] = value;
    calls.push_back("SetExtraParameter " + key + " " + value);
}
void ScriptedMediationSdk::SetUserSegments(const MediationSegmentCollection& s) {
    segments.push_back(s);
    calls.push_back("SetUserSegments");
}
void ScriptedMediationSdk::Initialize() {
    initialized = true;
    calls.push_back("Initialize");
}
void ScriptedMediationSdk::SetHasUserConsent(bool consent) {
    hasUserConsent = consent;
    calls.push_back(std::string("SetHasUserConsent ") + (consent ? "true" : "false"));
}
void ScriptedMediationSdk::SetDoNotSell(bool value) {
    doNotSell = value;
    calls.push_back(std::string("SetDoNotSell ") + (value ? "true" : "false"));
}
void ScriptedMediationSdk::Load(AdFormat format, const std::string& unitId) {
    // Only recorded: the unit turns ready through PlayLoaded or SetReady, not here.
    loads.emplace_back(format, unitId);
    calls.push_back(std::string("Load ") + AdFormatName(format) + " " + unitId);
}
bool ScriptedMediationSdk::IsReady(AdFormat format, const std::string& unitId) {
    // Locked because a play run through OnThread can change the ready set from another thread. The
    // query itself is not written to calls.
    std::lock_guard lk(_mu);
    return _ready.count({format, unitId}) > 0;
}
void ScriptedMediationSdk::Show(AdFormat format, const std::string& unitId) {
    // Readiness stays as it is until PlayDisplayed or PlayDisplayFailed takes it away, so a test
    // can look at the moment in between.
    shows.emplace_back(format, unitId);
    calls.push_back(std::string("Show ") + AdFormatName(format) + " " + unitId);
}
void ScriptedMediationSdk::SetUnitExtraParameter(AdFormat format, const std::string& unitId, const std::string& key,
                                                 const std::string& value) {
    calls.push_back(std::string("SetUnitExtraParameter ") + AdFormatName(format) + " " + unitId + " " + key + " " +
                    value);
}
void ScriptedMediationSdk::SetUnitLocalExtraParameter(AdFormat format, const std::string& unitId,
                                                      const std::string& key, std::any) {
    // The value is a std::any with no general text form, so only its key is recorded.
    calls.push_back(std::string("SetUnitLocalExtraParameter ") + AdFormatName(format) + " " + unitId + " " + key);
}
void ScriptedMediationSdk::CreateBanner(const std::string& unitId, BannerPosition) {
    // The position is not recorded; a test can check only which unit was created.
    banners.push_back(unitId);
    calls.push_back("CreateBanner " + unitId);
}
void ScriptedMediationSdk::SetBannerPlacement(const std::string& unitId, const std::string& placement) {
    calls.push_back("SetBannerPlacement " + unitId + " " + placement);
}
void ScriptedMediationSdk::SetBannerBackgroundColor(const std::string& unitId, const std::string& colour) {
    calls.push_back("SetBannerBackgroundColor " + unitId + " " + colour);
}

// Setting the same state twice changes nothing, since the set holds each format and unit once.
void ScriptedMediationSdk::SetReady(AdFormat format, const std::string& unitId, bool ready) {
    std::lock_guard lk(_mu);
    if (ready)
        _ready.insert({format, unitId});
    else
        _ready.erase({format, unitId});
}

// Fixed values apart from the format, unit and revenue, so tests can compare what is passed on.
MediationAdInfo ScriptedMediationSdk::Info(AdFormat format, const std::string& unitId, double revenue) {
    MediationAdInfo info;
    info.AdUnitIdentifier = unitId;
    // A format other than banner or rewarded is reported as "INTER".
    info.AdFormat = format == AdFormat::Banner ? "BANNER" : (format == AdFormat::Rewarded ? "REWARDED" : "INTER");
    info.NetworkName = "ScriptedNetwork";
    info.CreativeIdentifier = "creative-1";
    info.Revenue = revenue;
    info.RevenuePrecision = "exact";
    info.LatencyMillis = 120;
    return info;
}

void ScriptedMediationSdk::PlayInitialized() {
    if (_listener) _listener->OnSdkInitialized({"US"});
}
void ScriptedMediationSdk::PlayLoaded(AdFormat format, const std::string& unitId, double revenue) {
    // Ready comes before the report, so a listener that asks IsReady inside OnAdLoaded gets true.
    SetReady(format, unitId, true);
    if (_listener) _listener->OnAdLoaded(format, unitId, Info(format, unitId, revenue));
}
void ScriptedMediationSdk::PlayLoadFailed(AdFormat format, const std::string& unitId, int code,
                                          const std::string& message) {
    // A failed load also clears readiness left by an earlier one.
    SetReady(format, unitId, false);
    if (_listener) _listener->OnAdLoadFailed(format, unitId, {code, "NO_FILL", message, 3, 80, "NetA: " + message});
}
void ScriptedMediationSdk::PlayDisplayed(AdFormat format, const std::string& unitId) {
    // Showing uses the ad up: the unit needs another load before IsReady answers true again.
    SetReady(format, unitId, false);
    if (_listener) _listener->OnAdDisplayed(format, unitId, Info(format, unitId));
}
void ScriptedMediationSdk::PlayDisplayFailed(AdFormat format, const std::string& unitId) {
    // The ad counts as used up even though it was not displayed, so a retry needs a new load.
    SetReady(format, unitId, false);
    if (_listener) _listener->OnAdDisplayFailed(format, unitId, {-23, "FULLSCREEN_AD_ALREADY_SHOWING", "failed", 0, 0, ""},
                                                Info(format, unitId));
}
void ScriptedMediationSdk::PlayHidden(AdFormat format, const std::string& unitId) {
    // Readiness is left alone, so an ad loaded while this one was on screen is still ready after
    // it closes.
    if (_listener) _listener->OnAdHidden(format, unitId, Info(format, unitId));
}
void ScriptedMediationSdk::PlayClicked(AdFormat format, const std::string& unitId) {
    if (_listener) _listener->OnAdClicked(format, unitId, Info(format, unitId));
}
void ScriptedMediationSdk::PlayRevenue(AdFormat format, const std::string& unitId, double revenue) {
    // Revenue is played apart from PlayDisplayed, so a test picks their order or leaves one out.
    if (_listener) _listener->OnAdRevenuePaid(format, unitId, Info(format, unitId, revenue));
}
void ScriptedMediationSdk::PlayReward(const std::string& unitId) {
    // Always one coin, reported with the rewarded format whatever the unit.
    if (_listener) _listener->OnRewardReceived(unitId, {"coins", 1}, Info(AdFormat::Rewarded, unitId));
}

void ScriptedMediationSdk::PlayBannerExpanded(const std::string& unitId) {
    if (_listener) _listener->OnBannerExpanded(unitId, Info(AdFormat::Banner, unitId));
}
void ScriptedMediationSdk::PlayBannerCollapsed(const std::string& unitId) {
    if (_listener) _listener->OnBannerCollapsed(unitId, Info(AdFormat::Banner, unitId));
}

void ScriptedMediationSdk::OnThread(const std::function<void()>& play) {
    std::thread t(play);
    // The join means everything the play did is visible to the test when this returns. The play
    // must not wait for the calling thread, or neither would go on.
    t.join();
}
