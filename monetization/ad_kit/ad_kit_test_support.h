/*
 * Lets a test drive the ad wrapper step by step and inspect what it did. AdKitTest puts scripted
 * SDKs in AdKitServices, starts the core, and gathers recorded events; its helpers create the
 * wrapper and advance the world in fixed frames. The test keeps pointers to the same scripted
 * objects that the services hand out, so it can play SDK callbacks itself. RecordingAdapters is
 * separate: the fixture creates none, and a test that needs one supplies it.
 */
#pragma once
// Set-up shared by the ad kit's tests: the SDK test world with a running core, the scripted
// mediation SDK and bidder in the ad kit's services, frame-driven countdowns, every SDK event
// recorded, and adapters that record what the wrapper asks of them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/time.h"
#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/drovmark_adapters.h"
#include "foundation/sdk/sdk_test_fixture.h"
#include "monetization/ad_kit/ad_kit_services.h"
#include "monetization/ad_kit/qv_advertisement_manager.h"
#include "monetization/ad_kit/stand_in/scripted_ad_bidder.h"
#include "monetization/ad_kit/stand_in/scripted_mediation_sdk.h"

// Attribution, analytics and consent in one adapter; every call is a step.
class RecordingAdapters : public IAttributionDrovmarkAdapter,
                          public IAnalyticsDrovmarkAdapter,
                          public IConsentDrovmarkAdapter {
public:
    // Calls in the order they came, as exact text with arguments, such as "CustomKey key=value".
    // Revenue, attribution events, logged events, breadcrumbs, errors and the consent getters add
    // nothing here.
    std::vector<std::string> steps;
    // Held until the test calls it, so the test decides when the id arrives and with what value; a
    // second GetAdid replaces it. It is empty before the first request.
    std::function<void(const std::string&)> adidCallback;
    std::function<void()> analyticsReady;
    std::string instanceId = "analytics-7";
    // Answers for the consent getters; set them before the code under test asks. By default
    // analytics is granted, and crash reporting is decided but refused.
    bool analyticsConsentSet = true, analyticsConsent = true, crashDecision = true, crashConsent = false;

    void GetAdid(std::function<void(const std::string&)> cb) override {
        steps.push_back("GetAdid");
        adidCallback = std::move(cb);
    }
    void TrackAdRevenue(const std::string&, double, const std::string&, const std::string&, const std::string&,
                        const std::string&, const std::string&, const std::string&, const AdapterTextMap&) override {}
    void TrackAttributionEvent(const std::string&) override {}
    std::string revenueSource() const override { return "test"; }

    // Readiness is not reported here: the callback is kept in analyticsReady, so a test can look
    // at the steps taken before and after it fires.
    void Initialize(std::function<void()> onReady) override {
        steps.push_back("Initialize");
        analyticsReady = std::move(onReady);
    }
    void SetAnalyticsCollectionEnabled(bool on) override { steps.push_back(std::string("Collection ") + (on ? "on" : "off")); }
    void GetAnalyticsInstanceId(std::function<void(const std::string&)> cb) override {
        steps.push_back("GetAnalyticsInstanceId");
        // Answers inside the call, unlike GetAdid, so the caller's callback runs before this
        // returns.
        cb(instanceId);
    }
    void SetCrashReportUserId(const std::string& id) override { steps.push_back("CrashUserId " + id); }
    void SetCustomKey(const std::string& key, const std::string& value) override {
        steps.push_back("CustomKey " + key + "=" + value);
    }
    void LogEvent(const std::string&, const AdapterParameters&) override {}
    void SetAnalyticsConsent(bool granted) override { steps.push_back(std::string("AnalyticsConsent ") + (granted ? "1" : "0")); }
    void SetCrashReportCollectionEnabled(bool on) override { steps.push_back(std::string("CrashCollection ") + (on ? "1" : "0")); }
    void AddBreadcrumb(BreadcrumbLevel, const std::string&, const std::string&) override {}
    void RecordError(const std::string&) override {}

    bool DidAnalyticsConsentSet() override { return analyticsConsentSet; }
    bool GetAnalyticsConsentStatus() override { return analyticsConsent; }
    bool HasCrashReportConsentDecision() override { return crashDecision; }
    bool GetCrashReportConsent() override { return crashConsent; }
};

// Bid-floor ids of both formats for the ad kit's settings.
inline const nlohmann::json kBidFloorIds = {{"InterstitialHighAdUnitAndroid", "HI"},
                                            {"InterstitialMidAdUnitAndroid", "MI"},
                                            {"InterstitialNormalAdUnitAndroid", "NI"},
                                            {"RewardedHighAdUnitAndroid", "HR"},
                                            {"RewardedMidAdUnitAndroid", "MR"},
                                            {"RewardedNormalAdUnitAndroid", "NR"}};

class AdKitTest : public SdkTest {
protected:
    // Seconds of game time in one step; 20 frames make one second.
    static constexpr float kFrame = 0.05f;

    // The base fixture goes first, then the services and the timer mode, so both are in place
    // before the core starts.
    void SetUp() override {
        SdkTest::SetUp();
        sdk = std::make_shared<ScriptedMediationSdk>();
        bidder = std::make_shared<ScriptedAdBidder>();
        AdKitServices::Use(sdk, bidder);
        QVAdvertisementManager::UseThreadTimers(false);
        core = StartCore();
        events.clear();
        // Subscribed after StartCore, so events recorded during that call are not in the list. The
        // lambda captures this, which is why TearDown must drop the token.
        eventToken = Drovmark::onEventRecorded.Subscribe([this](const EventData& e) { events.push_back(e); });
    }
    // Undoes the set-up from the outside in. The token goes first, so nothing recorded while the
    // world is destroyed reaches the list; the world goes while the scripted SDKs are still in the
    // services, and the base fixture closes last.
    void TearDown() override {
        eventToken.Reset();
        world.reset();
        AdKitServices::Reset();
        SdkTest::TearDown();
    }

    // A configured wrapper (Init has run); its first frame starts mediation.
    QVAdvertisementManager* Wrapper(std::optional<AdInitConfig> config = std::nullopt) {
        auto* w = QVAdvertisementManager::Instance(*world);
        w->Init(config);
        return w;
    }
    // Starts mediation and plays the SDK's ready callback; returns the wrapper.
    QVAdvertisementManager* ReadyWrapper(std::optional<AdInitConfig> config = std::nullopt) {
        auto* w = Wrapper(config);
        Frames(1);
        sdk->PlayInitialized();
        // The SDK's listener has to hand its reports to the main thread, so this frame gives work
        // queued by the ready callback a step to run in.
        Frames(1);
        return w;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(kFrame);
    }
    // Rounds to the nearest frame. The float 0.05 is slightly above 0.05, so 1 second divides to
    // just under 20, and plain truncation would run 19 frames; adding 0.5 gives 20.
    void Seconds(double s) { Frames(int(s / kFrame + 0.5)); }
    double Now() const { return engine::Time::realtimeSinceStartupAsDouble(); }

    // The first recorded event of the type, or null. The pointer goes into the events vector, so
    // recording another event may invalidate it; read what is needed before running more frames.
    const EventData* FindEvent(const std::string& type) const {
        for (auto& e : events)
            if (e.type == type) return &e;
        return nullptr;
    }
    int CountEvents(const std::string& type) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (auto& e : events) n += e.type == type;
        return n;
    }
    // Keys and values are parallel arrays, matched by index. The first match wins, and an absent
    // key gives nullopt, which a test can tell from a stored 0.
    static std::optional<int> IntParam(const EventData& e, const std::string& key) {
        for (size_t i = 0; i < e.key_int.size(); ++i)
            if (e.key_int[i] == key) return e.value_int[i];
        return std::nullopt;
    }
    // Searches the string parameters only; a key stored as an integer is not found here.
    static std::optional<std::string> TextParam(const EventData& e, const std::string& key) {
        for (size_t i = 0; i < e.key_string.size(); ++i)
            if (e.key_string[i] == key) return e.value_string[i];
        return std::nullopt;
    }
    bool LoggedWith(const std::string& text) const { return AnyLogContains(text); }

    // Made anew for each test and shared with AdKitServices, so scripting this object changes what
    // the wrapper meets.
    std::shared_ptr<ScriptedMediationSdk> sdk;
    std::shared_ptr<ScriptedAdBidder> bidder;
    DrovmarkCore* core = nullptr;
    std::vector<EventData> events;
    engine::EventToken eventToken;
};
