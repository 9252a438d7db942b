#include "monetization/ad_kit/quorvik_event_utils.h"

#include <gtest/gtest.h>

#include "engine/prefs_store.h"
#include "foundation/sdk/drovmark_constants.h"
#include "foundation/sdk/meta_data_utils.h"
#include "foundation/sdk/utils.h"
#include "monetization/ad_kit/ad_kit_test_support.h"
#include "monetization/ad_kit/drovmark_compliance_manager.h"
#include "monetization/ad_kit/ltv_manager.h"
#include "monetization/ad_kit/quorvik_ad_services.h"

namespace {

// Records every attribution token it is asked to track, and the data-sharing answer.
class TokenRecorder : public IAttributionDrovmarkAdapter, public IAnalyticsDrovmarkAdapter {
public:
    std::vector<std::string> tokens;
    std::vector<std::string> consent;
    void GetAdid(std::function<void(const std::string&)>) override {}
    void TrackAdRevenue(const std::string&, double, const std::string&, const std::string&, const std::string&,
                        const std::string&, const std::string&, const std::string&, const AdapterTextMap&) override {}
    void TrackAttributionEvent(const std::string& token) override { tokens.push_back(token); }
    std::string revenueSource() const override { return "test"; }
    void SetDataSharingEnabled(bool on) override { consent.push_back(std::string("sharing ") + (on ? "1" : "0")); }

    void Initialize(std::function<void()>) override {}
    void SetAnalyticsCollectionEnabled(bool) override {}
    void GetAnalyticsInstanceId(std::function<void(const std::string&)>) override {}
    void SetCrashReportUserId(const std::string&) override {}
    void SetCustomKey(const std::string&, const std::string&) override {}
    void LogEvent(const std::string&, const AdapterParameters&) override {}
    void SetAnalyticsConsent(bool granted) override { consent.push_back(std::string("analytics ") + (granted ? "1" : "0")); }
    void SetCrashReportCollectionEnabled(bool) override {}
    void AddBreadcrumb(BreadcrumbLevel, const std::string&, const std::string&) override {}
    void RecordError(const std::string&) override {}
};

class MilestonesTest : public AdKitTest {
protected:
    void SetUp() override {
        AdKitTest::SetUp();
        recorder = std::make_shared<TokenRecorder>();
        core->AddAdapters(recorder);
        auto& t = QuorvikEventUtils::Tokens();
        t.FullScreenWatched_10 = "fs10", t.FullScreenWatched_25 = "fs25", t.FullScreenWatched_50 = "fs50";
        t.RewardedWatched_10 = "rw10", t.RewardedWatched_25 = "rw25", t.RewardedWatched_50 = "rw50";
        t.Revenue_1 = "rev1", t.Revenue_2 = "rev2", t.Revenue_5 = "rev5", t.Revenue_10 = "rev10";
        t.Timespend_30 = "ts30", t.Timespend_60 = "ts60", t.Timespend_120 = "ts120", t.Timespend_210 = "ts210";
        t.Level_20 = "lv20", t.Level_50 = "lv50", t.Level_1000 = "lv1000";
        LtvManager::GetInstance().Reload();
        utils().Reload();
    }
    void TearDown() override {
        QuorvikEventUtils::Tokens() = {};
        utils().Reload();
        AdKitTest::TearDown();
    }
    static QuorvikEventUtils& utils() { return QuorvikEventUtils::GetInstance(); }
    void DynamicEventsOn(bool on = true) {
        InternalConfig internal;
        internal.dynamic_events_enabled = on;
        core->openResponse.internal_config = internal;
    }
    std::vector<std::string> Sent() {
        auto out = recorder->tokens;
        recorder->tokens.clear();
        return out;
    }
    int LogCount(const std::string& text) const {
        int n = 0;
        for (auto& e : logs) n += e.message.find(text) != std::string::npos;
        return n;
    }

    std::shared_ptr<TokenRecorder> recorder;
};

using Tokens = std::vector<std::string>;

TEST_F(MilestonesTest, AnAdCountsTowardsItsMilestoneByTheCountBeforeIt) {
    struct Case {
        int storedBefore;
        Tokens interstitial, rewarded;
    };
    const Case cases[] = {{0, {}, {}},           {9, {}, {}},           {10, {"fs10"}, {"rw10"}}, {11, {}, {}},
                          {25, {"fs25"}, {"rw25"}}, {50, {"fs50"}, {"rw50"}}, {51, {}, {}}};
    auto& meta = MetaDataUtils::GetInstance();
    for (const auto& c : cases) {
        meta.SetToPrefs(QuorvikAdServices::InterstitialWatchCounter, c.storedBefore);
        meta.SetToPrefs(QuorvikAdServices::RewardedWatchCounter, c.storedBefore);
        meta.SetToPrefs(QuorvikEventUtils::SessionInterstitialWatchCounter, 2);
        utils().SendInterstitialEvents();
        EXPECT_EQ(Sent(), c.interstitial) << c.storedBefore;
        utils().SendRewardedEvents();
        EXPECT_EQ(Sent(), c.rewarded) << c.storedBefore;
        EXPECT_EQ(QuorvikAdServices::GetTotalInterstitialCount(), c.storedBefore + 1);
        EXPECT_EQ(QuorvikAdServices::GetTotalRewardedCount(), c.storedBefore + 1);
        EXPECT_EQ(meta.GetFromPrefs(QuorvikEventUtils::SessionInterstitialWatchCounter, 0), 3);
    }
}

TEST_F(MilestonesTest, WithThisBuildsEmptyTokensAMilestoneIsOnlyLogged) {
    QuorvikEventUtils::Tokens() = {};
    MetaDataUtils::GetInstance().SetToPrefs(QuorvikAdServices::InterstitialWatchCounter, 10);
    utils().SendInterstitialEvents();
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(AnyLogContains("Token is not filled, no condition is matched"));

    utils().SendAttributionToken("abc_TEMP_KELVASH");
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(AnyLogContains("Token is not injected. Make sure you imported the kelvash correctly."));
}

TEST_F(MilestonesTest, RevenueMilestonesTakeTheHighestStepReachedAndBelowADollarNothingRuns) {
    DynamicEventsOn();
    utils().SetDynamicEvents({{"every_check", "level >= 0", false}});
    struct Case {
        float revenue;
        Tokens sent;
    };
    const Case cases[] = {{0.4f, {}},
                          {0.999f, {}},
                          {1.f, {"rev1", "every_check"}},
                          {1.99f, {"rev1", "every_check"}},
                          {2.f, {"rev2", "every_check"}},
                          {9.99f, {"rev5", "every_check"}},
                          {10.f, {"rev10", "every_check"}},
                          {250.f, {"rev10", "every_check"}}};
    for (const auto& c : cases) {
        utils().SendRevenueEvents(c.revenue);
        EXPECT_EQ(Sent(), c.sent) << c.revenue;
    }
}

TEST_F(MilestonesTest, LifetimeRevenueRunsTheRevenueMilestoneAndTheDynamicEvents) {
    DynamicEventsOn();
    utils().SetDynamicEvents({{"rich", "ltv > 1.2", true}});
    LtvManager::GetInstance().UpdateRevenue(0.5);
    EXPECT_TRUE(Sent().empty());  // 0.5 is under the 1.2 the condition asks
    LtvManager::GetInstance().UpdateRevenue(1.0);
    EXPECT_EQ(Sent(), (Tokens{"rev1", "rich"}));
}

TEST_F(MilestonesTest, TimeMilestonesGoOneACallInTheirOrderAndStopAfterTheLast) {
    auto& prefs = engine::PrefsStore::Instance();
    utils().SendTimeSpendEvents(20);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(prefs.GetInt(QuorvikEventUtils::PlayTimeCounterKey, 0), 0);
    const Tokens expected[] = {{"ts30"}, {"ts60"}, {"ts120"}, {"ts210"}, {}};
    for (int i = 0; i < 5; ++i) {
        utils().SendTimeSpendEvents(500);
        EXPECT_EQ(Sent(), expected[i]) << i;
    }
    EXPECT_EQ(prefs.GetInt(QuorvikEventUtils::PlayTimeCounterKey, 0), 4);
}

TEST_F(MilestonesTest, LevelMilestonesAreTheListedLevelsOnly) {
    const std::pair<int, Tokens> cases[] = {{20, {"lv20"}}, {21, {}}, {50, {"lv50"}}, {1000, {"lv1000"}}, {0, {}}};
    for (const auto& [level, sent] : cases) {
        utils().SendLevelEvents(level);
        EXPECT_EQ(Sent(), sent) << level;
    }
}

TEST_F(MilestonesTest, AUniqueDynamicEventIsSentOncePerInstallationAndOtherAtEveryCheck) {
    DynamicEventsOn();
    MetaDataUtils::GetInstance().SetToPrefs(MetaDataUtils::CurrentLevel, 12);
    utils().SetDynamicEvents({{"first", "level >= 10 && newSession == true", false},
                              {"once", "level >= 10", true},
                              {"always", "level >= 10", false},
                              {"never", "level >= 13 || missing == 1", false}});
    utils().CheckDynamicEvents();
    EXPECT_EQ(Sent(), (Tokens{"first", "once", "always"}));
    utils().CheckDynamicEvents();  // not a new session any more; "once" was sent
    EXPECT_EQ(Sent(), (Tokens{"always"}));
    EXPECT_EQ(engine::PrefsStore::Instance().GetString(QuorvikEventUtils::SentTokensKey, ""), "once");

    // A new app run: the sent token is remembered, the session is new again.
    utils().Reload();
    utils().SetDynamicEvents({{"first", "level >= 10 && newSession == true", false}, {"once", "level >= 10", true}});
    utils().CheckDynamicEvents();
    EXPECT_EQ(Sent(), (Tokens{"first"}));
}

TEST_F(MilestonesTest, TheContextHoldsTheCountersPlayTimeAndLifetimeValue) {
    auto& meta = MetaDataUtils::GetInstance();
    meta.SetToPrefs(MetaDataUtils::CurrentLevel, 7);
    meta.SetToPrefs(MetaDataUtils::LevelCompleteCount, 6);
    meta.SetToPrefs(QuorvikAdServices::InterstitialWatchCounter, 3);
    meta.SetToPrefs(QuorvikAdServices::RewardedWatchCounter, 4);
    Utils::WriteToFile(DrovmarkConstants::TimeSpend, std::to_string(95 * 60000 + 59999));
    LtvManager::GetInstance().UpdateRevenue(0.25);
    const ExpressionContext c = utils().BuildContext();
    EXPECT_EQ(std::get<int32_t>(c.at("level")), 7);
    EXPECT_EQ(std::get<int32_t>(c.at("levelCompleteCount")), 6);
    EXPECT_EQ(std::get<int32_t>(c.at("totalInterstitialCount")), 3);
    EXPECT_EQ(std::get<int32_t>(c.at("totalRewardedCount")), 4);
    EXPECT_EQ(std::get<int64_t>(c.at("timespend")), 95);
    EXPECT_FLOAT_EQ(std::get<float>(c.at("ltv")), 0.25f);
    EXPECT_TRUE(std::get<bool>(c.at("newSession")));
}

TEST_F(MilestonesTest, DisabledOrEmptyDynamicEventsAreLoggedAndKeepTheSessionNew) {
    DynamicEventsOn(false);
    utils().SetDynamicEvents({{"x", "level >= 0", false}});
    utils().CheckDynamicEvents();
    utils().CheckDynamicEvents();
    EXPECT_EQ(LogCount("Dynamic Events Disabled"), 1);
    EXPECT_TRUE(Sent().empty());

    DynamicEventsOn();
    utils().SetDynamicEvents({});
    utils().CheckDynamicEvents();
    EXPECT_TRUE(AnyLogContains("No dynamic events to check"));
    EXPECT_TRUE(std::get<bool>(utils().BuildContext().at("newSession")));
}

TEST_F(MilestonesTest, TheEventLogicAnswerSetsOrEmptiesTheList) {
    struct Case {
        bool ok;
        const char* body;
        size_t events;
        const char* log;
    };
    const Case cases[] = {
        {true, R"({"data": {"events": [{"token": "a", "condition": "level > 1", "unique": true}, {"token": "b", "condition": "ltv > 0", "unique": false}]}})", 2, ""},
        {true, R"({"data": null})", 0, "No logic received from the server"},
        {true, R"({"status": "ok"})", 0, "No logic received from the server"},
        {true, R"({"data": {"events": "none"}})", 0, "Error parsing JSON: "},
        {false, "", 0, "Error parsing JSON: 503"},
    };
    for (const auto& c : cases) {
        utils().SetDynamicEvents({{"old", "true", false}});
        logs.clear();
        utils().OnEventLogicAnswer(c.ok, c.body, c.ok ? "" : "503");
        EXPECT_EQ(utils().dynamicEvents().size(), c.events) << c.body;
        if (*c.log) {
            EXPECT_TRUE(AnyLogContains(c.log)) << c.body;
        }
    }
    utils().OnEventLogicAnswer(true, cases[0].body, "");
    EXPECT_EQ(utils().dynamicEvents()[0].token, "a");
    EXPECT_TRUE(utils().dynamicEvents()[0].unique);
    EXPECT_EQ(utils().dynamicEvents()[1].condition, "ltv > 0");
}

TEST_F(MilestonesTest, ConsentAnswersReachTheAdaptersAndThenTheMediationSdk) {
    ReadyWrapper();
    auto& consent = DrovmarkComplianceManager::GetInstance(core->openResponse);
    consent.AnswerCcpa(false);
    EXPECT_EQ(recorder->consent, (Tokens{"analytics 0", "sharing 0"}));
    EXPECT_EQ(sdk->doNotSell, true);
    consent.AnswerGdpr(true);
    EXPECT_EQ(sdk->hasUserConsent, true);
    EXPECT_EQ(recorder->consent.size(), 2u);  // the GDPR answer leaves the adapters alone
}

}  // namespace
