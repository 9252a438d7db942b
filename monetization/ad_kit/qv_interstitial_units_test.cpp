#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/sdk/level_monitor.h"
#include "foundation/sdk/meta_data_utils.h"
#include "monetization/ad_kit/quorvik_ad_services.h"
#include "monetization/ad_kit/qv_units_test_support.h"

namespace {

constexpr AdFormat kInter = AdFormat::Interstitial;
constexpr AdFormat kRew = AdFormat::Rewarded;

enum class Act { Fill, Fail, ShowClose };
struct Step {
    Act act;
    char unit;      // S standard, H high, M mid, N normal
    char next;      // the unit requested next, 0 for none within 20 s
    double after;   // seconds from the step to that request
    int cycle;      // the format's cycle id then
};
struct CascadeCase {
    const char* name;
    bool bidFloor;
    const char* retryPeriods;  // null: the default list
    char first;
    std::vector<Step> steps;
};

class InterstitialUnitsTest : public UnitsTest {
protected:
    std::string Id(AdFormat format, char unit) const {
        const bool r = format == kRew;
        switch (unit) {
            case 'S': return r ? kStdRewarded : kStdInterstitial;
            case 'H': return r ? "HR" : "HI";
            case 'M': return r ? "MR" : "MI";
            case 'N': return r ? "NR" : "NI";
        }
        return "";
    }
    // Steps until the format's next load (at most max s); its unit and the time it took.
    std::pair<std::string, double> NextLoad(AdFormat format, double max = 20) {
        const size_t before = Loads(format).size();
        const double start = Now();
        for (int i = 0; i < int(max / kFrame) && Loads(format).size() == before; ++i) Frames(1);
        if (Loads(format).size() == before) return {"", 0};
        return {Loads(format).back(), Now() - start};
    }
    void Play(AdFormat format, Act act, const std::string& unit, double revenue = 0.01) {
        switch (act) {
            case Act::Fill: sdk->PlayLoaded(format, unit, revenue); break;
            case Act::Fail: sdk->PlayLoadFailed(format, unit); break;
            case Act::ShowClose:
                sdk->PlayDisplayed(format, unit);
                Frames(1);
                sdk->PlayHidden(format, unit);
                break;
        }
    }
};

// Standard and bid-floor loading of both formats: the cascade, the retry waits and their
// reset by a fill, the wrap of the list, and the cycle ids.
TEST_F(InterstitialUnitsTest, BothFormatsCascadeAndRetryAtTheListsWaits) {
    const CascadeCase cases[] = {
        {"standard", false, nullptr, 'S',
         {{Act::Fail, 'S', 'S', 2, 0},
          {Act::Fail, 'S', 'S', 4, 0},
          {Act::Fail, 'S', 'S', 8, 0},
          {Act::Fill, 'S', 0, 0, 0},
          {Act::ShowClose, 'S', 'S', 0, 0},
          {Act::Fail, 'S', 'S', 2, 0}}},
        {"one retry entry", false, "3", 'S', {{Act::Fail, 'S', 'S', 3, 0}, {Act::Fail, 'S', 'S', 3, 0}}},
        {"bid floor", true, nullptr, 'H',
         {{Act::Fill, 'H', 'M', 0, 1},
          {Act::Fill, 'M', 'N', 0, 1},
          {Act::Fill, 'N', 0, 0, 1},
          {Act::ShowClose, 'H', 'H', 0, 2},
          {Act::Fail, 'H', 'M', 2, 2},
          {Act::Fail, 'M', 'N', 4, 2},
          {Act::Fail, 'N', 'H', 8, 3},
          {Act::Fail, 'H', 'M', 16, 3},
          {Act::Fail, 'M', 'N', 2, 3},
          {Act::Fill, 'N', 0, 0, 3},
          {Act::ShowClose, 'N', 'H', 0, 4},
          {Act::Fail, 'H', 'M', 2, 4}}},
    };
    for (AdFormat format : {kInter, kRew}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(AdFormatName(format)) + ", " + c.name);
            TearDown();
            SetUp();
            if (c.bidFloor) BidFloorOn();
            if (c.retryPeriods) core->openResponse.ad_config->parameters = {{"retry_periods", c.retryPeriods}};
            auto* w = Started(format);
            ASSERT_EQ(Loads(format), std::vector<std::string>{Id(format, c.first)});
            for (size_t i = 0; i < c.steps.size(); ++i) {
                const Step& s = c.steps[i];
                SCOPED_TRACE("step " + std::to_string(i));
                Play(format, s.act, Id(format, s.unit));
                auto [unit, after] = NextLoad(format);
                EXPECT_EQ(unit, s.next ? Id(format, s.next) : "");
                if (s.next) {
                    EXPECT_NEAR(after, s.after, kFrame + 1e-6);
                }
                EXPECT_EQ(w->cycleId(format), s.cycle);
            }
        }
    }
}

// The post-bid chain: each fill asks the next unit with a floor of the last fill times its
// multiplier, a failed unit is retried once and then falls back to its ready neighbour.
TEST_F(InterstitialUnitsTest, ThePostBidChainClimbsWithFloorsAndFallsBack) {
    PostBidOn(kInter, {{0}, {1}, {2}});
    auto* w = Started(kInter);
    EXPECT_EQ(Loads(kInter), std::vector<std::string>{"IA"});
    EXPECT_EQ(w->cycleId(kInter), 1);

    sdk->PlayLoaded(kInter, "IA", 0.002);  // eCPM 2
    EXPECT_EQ(NextLoad(kInter).first, "IB");
    EXPECT_EQ(sdk->Count("SetUnitExtraParameter interstitial IB jC7Fp 3.00"), 1);
    EXPECT_TRUE(Logged("<POSTBID> Loaded unit[0] postbid_interstitial_adunit_a. Requesting next unit[1] "
                       "postbid_interstitial_adunit_b"));
    sdk->PlayLoaded(kInter, "IB", 0.004);
    EXPECT_EQ(NextLoad(kInter).first, "IC");
    EXPECT_EQ(sdk->Count("SetUnitExtraParameter interstitial IC jC7Fp 6.00"), 1);
    EXPECT_EQ(w->cycleId(kInter), 1);  // only the first unit starts a cycle

    sdk->PlayLoadFailed(kInter, "IC");
    auto retry = NextLoad(kInter);
    EXPECT_EQ(retry.first, "IC");
    EXPECT_NEAR(retry.second, 2, kFrame + 1e-6);
    EXPECT_TRUE(Logged("<POSTBID> Retrying unit [2] postbid_interstitial_adunit_c (retry=1)"));
    sdk->PlayLoadFailed(kInter, "IC");
    EXPECT_EQ(NextLoad(kInter).first, "");  // out of retries; B is ready, so nothing is asked
    EXPECT_TRUE(Logged("<POSTBID> Retry failed for unit[2]. Previous unit already ready; no request"));

    // The best ready unit is shown; its close refills from the unit it started at.
    EXPECT_TRUE(w->isInterstitialReady());
    EXPECT_EQ(Record("OnInterstitialUserShowCall")["adUnitId"], "IB");
    w->showInterstitial(InterstitialAdSource::LevelComplete);
    EXPECT_EQ(Shows(), std::vector<std::string>{"IB"});
    sdk->PlayDisplayed(kInter, "IB");
    Frames(1);
    EXPECT_EQ(w->interstitialPostBidManager()->cycleStartIndex(), 1);
    sdk->PlayHidden(kInter, "IB");
    EXPECT_EQ(NextLoad(kInter).first, "IB");
    EXPECT_TRUE(Logged("<POSTBID> Interstitial dismissed. Requesting unit[1]"));
    EXPECT_EQ(w->cycleId(kInter), 1);
}

TEST_F(InterstitialUnitsTest, APostBidRequestOutsideTheChainAsksItsFirstUnitInTheSameCycle) {
    PostBidOn(kInter, {{0}, {1}});
    auto* w = Started(kInter);
    w->RequestInterstitial("ELSEWHERE");
    EXPECT_EQ(Loads(kInter), (std::vector<std::string>{"IA", "IA"}));
    EXPECT_EQ(w->cycleId(kInter), 1);
    w->RequestInterstitial("IA");
    EXPECT_EQ(w->cycleId(kInter), 2);
    w->RequestInterstitial("IB");
    EXPECT_EQ(w->cycleId(kInter), 2);
}

// Which unit the ready test asks, and the show-call record it sends.
TEST_F(InterstitialUnitsTest, TheReadyTestAsksOnlyTheBestLoadedUnitAndSendsItsRecord) {
    struct Case {
        const char* name;
        std::vector<std::string> filled;   // played as loads
        std::vector<std::string> notReady;  // then no longer ready in the SDK
        bool ready;
        const char* unit;
    };
    const Case cases[] = {
        {"nothing loaded", {}, {}, false, ""},
        {"mid only", {"MI"}, {}, true, "MI"},
        {"stale high with mid loaded", {"HI", "MI"}, {"HI"}, false, "HI"},
        {"all three", {"HI", "MI", "NI"}, {}, true, "HI"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        BidFloorOn();
        auto* w = Started(kInter);
        for (auto& u : c.filled) sdk->PlayLoaded(kInter, u);
        Frames(1);
        for (auto& u : c.notReady) sdk->SetReady(kInter, u, false);
        TakeRecords();
        EXPECT_EQ(w->isInterstitialReady(), c.ready);
        EXPECT_EQ(TakeRecords(), std::vector<std::string>{"OnInterstitialUserShowCall"});
        EXPECT_EQ(lastRecord["adUnitId"], c.unit[0] ? nlohmann::ordered_json(c.unit) : nlohmann::ordered_json());
        EXPECT_EQ(lastRecord["isReadyToShow"], c.ready);
        EXPECT_EQ(lastRecord["cycleId"], 1);
    }
}

TEST_F(InterstitialUnitsTest, BidFloorShowsTheBestLoadedUnitUntested) {
    struct Case {
        std::vector<std::string> filled;
        const char* shown;
    };
    const Case cases[] = {{{"HI", "MI"}, "HI"}, {{"MI", "NI"}, "MI"}, {{"NI"}, "NI"}, {{}, "NI"}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        BidFloorOn();
        auto* w = Started(kInter);
        for (auto& u : c.filled) sdk->PlayLoaded(kInter, u);
        Frames(1);
        w->showInterstitial(InterstitialAdSource::InLevel);
        EXPECT_EQ(Shows(), std::vector<std::string>{c.shown});
    }
}

// One standard interstitial from its request to its close: what the game hears, the records,
// the parent publisher's logs and the placement events, each in order.
TEST_F(InterstitialUnitsTest, AStandardAdRunsItsCallbacksRecordsAndPlacementEventsInOrder) {
    auto* w = Started(kInter);
    sdk->PlayLoaded(kInter, kStdInterstitial, 0.02);
    Frames(1);
    ASSERT_TRUE(w->isInterstitialReady());
    w->showInterstitial(InterstitialAdSource::LevelComplete);
    EXPECT_EQ(Shows(), std::vector<std::string>{kStdInterstitial});
    sdk->PlayDisplayed(kInter, kStdInterstitial);
    Frames(1);
    EXPECT_FALSE(w->isInterstitialReady());
    sdk->PlayClicked(kInter, kStdInterstitial);
    auto watched = [] { return MetaDataUtils::GetInstance().GetFromPrefs(QuorvikAdServices::InterstitialWatchCounter, 0); };
    EXPECT_EQ(watched(), 0);
    sdk->PlayHidden(kInter, kStdInterstitial);
    Frames(1);
    EXPECT_EQ(watched(), 1);  // the close counts towards the watched milestones
    EXPECT_EQ(TakeTimeline(), (std::vector<std::string>{"loaded ScriptedNetwork", "shown", "clicked", "dismissed"}));
    EXPECT_EQ(TakeRecords(),
              (std::vector<std::string>{"OnInterstitialRequested", "OnInterstitialLoadedEvent",
                                        "OnInterstitialUserShowCall", "OnInterstitialShownEvent",
                                        "OnInterstitialUserShowCall", "OnInterstitialClickedEvent",
                                        "OnInterstitialRequested", "OnInterstitialDismissedEvent"}));
    // Loads and shows carry the eCPM, the rest the revenue.
    EXPECT_EQ(Record("OnInterstitialLoadedEvent")["eCPM"], 20.0);
    EXPECT_TRUE(Record("OnInterstitialLoadedEvent")["revenue"].is_null());
    EXPECT_EQ(Record("OnInterstitialShownEvent")["eCPM"], 10.0);
    EXPECT_EQ(Record("OnInterstitialDismissedEvent")["revenue"], 0.01);
    EXPECT_EQ(Record("OnInterstitialDismissedEvent")["adFormat"], "Fullscreen");

    // The close's placement event is the shown ad's, not the refill's new record.
    const auto placements = Placements();
    ASSERT_EQ(placements.size(), 2u);
    const std::string uuid = placements[0].substr(placements[0].rfind(' ') + 1);
    EXPECT_EQ(uuid.size(), 26u);
    EXPECT_EQ(placements, (std::vector<std::string>{"ad_placement_interstitial_ad_show_called -1 " + uuid,
                                                    "ad_placement_interstitial_ad_closed 0 " + uuid}));
    const std::string std = kStdInterstitial;
    EXPECT_EQ(publisher->calls, (std::vector<std::string>{"Load " + std, "Loaded " + uuid + " creative-1 120",
                                                          "LoadedDetails " + std + " " + uuid +
                                                              " ScriptedNetwork 2 0.020000",
                                                          "Click " + uuid + " creative-1 120", "Load " + std}));
    EXPECT_EQ(Loads(kInter), (std::vector<std::string>{std, std}));
}

TEST_F(InterstitialUnitsTest, LoadFailuresSendTheirErrorRecordAndPublisherLog) {
    PostBidOn(kInter, {{0}, {1, 1, 3}}, true);
    auto* w = Started(kInter);
    sdk->PlayLoaded(kInter, "IA");
    Frames(1);
    sdk->PlayLoadFailed(kInter, "IB", 204, "No fill");
    Frames(1);
    const auto failed = Record("OnInterstitialFailedEvent");
    EXPECT_EQ(failed["adUnitName"], "postbid_interstitial_adunit_b");
    EXPECT_EQ(failed["consecutiveFailCycles"], 1);
    EXPECT_EQ(failed["maxConsecutiveFailCycles"], 3);
    EXPECT_EQ(failed["errorMessage"], "No fill");
    EXPECT_EQ(failed["cycleId"], 1);
    EXPECT_EQ(Record("OnInterstitialLoadedEvent")["adUnitName"], "postbid_interstitial_adunit_a");
    ASSERT_FALSE(publisher->calls.empty());
    EXPECT_EQ(publisher->calls.back().rfind("LoadFailed ", 0), 0u);
    EXPECT_NE(publisher->calls.back().find(" 80 NO_FILL No fill"), std::string::npos);
    EXPECT_EQ(TakeTimeline().back(), "load failed No fill 3");
    EXPECT_EQ(w->requestTimerIndex(kInter), 0);
}

// Every display failure reaches the game at once, except where another ad is shown in its
// place, whose close then answers; nothing owed is shown later.
TEST_F(InterstitialUnitsTest, ADisplayFailureIsReportedOrReplacedAndNothingPopsUpLater) {
    struct Case {
        const char* name;
        bool postBid;
        std::vector<std::string> filled;
        std::string failing;
        std::vector<std::string> timeline;  // what the game hears
        std::string requested;              // asked at once, "" for none
        std::vector<std::string> shown;     // shows after the failed one
        bool failureRecord;
    };
    const Case cases[] = {
        {"standard", false, {kStdInterstitial}, kStdInterstitial, {"show failed"}, kStdInterstitial, {}, true},
        {"post-bid, an earlier unit ready", true, {"IA", "IB"}, "IB", {}, "", {"IA"}, false},
        {"post-bid, nothing else ready", true, {"IA"}, "IA", {"show failed"}, "IA", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.postBid) PostBidOn(kInter, {{0}, {1}});
        auto* w = Started(kInter);
        for (auto& u : c.filled) sdk->PlayLoaded(kInter, u);
        Frames(1);
        TakeTimeline();
        const size_t loadsBefore = Loads(kInter).size();
        sdk->PlayDisplayFailed(kInter, c.failing);
        Frames(1);
        EXPECT_EQ(TakeTimeline(), c.timeline);
        const auto loads = Loads(kInter);
        EXPECT_EQ(loads.size() > loadsBefore ? loads[loadsBefore] : "", c.requested);
        EXPECT_EQ(Shows(), c.shown);
        EXPECT_EQ(Record("OnInterstitialFailedToShowEvent").is_null(), !c.failureRecord);
        EXPECT_EQ(w->pendingShowUnit(kInter), "");
        // The refill's fill, when it comes, shows nothing by itself.
        if (!c.requested.empty()) sdk->PlayLoaded(kInter, c.requested);
        Seconds(QVAdvertisementManager::PendingShowSeconds + 1);
        EXPECT_EQ(Shows(), c.shown);
    }
}

TEST_F(InterstitialUnitsTest, APostBidShowWithNothingReadyFailsAtOnce) {
    PostBidOn(kInter, {{0}, {1}});
    auto* w = Started(kInter);
    TakeTimeline();
    w->showInterstitial(InterstitialAdSource::InLevel);
    EXPECT_TRUE(Shows().empty());
    EXPECT_EQ(TakeTimeline(), std::vector<std::string>{"show failed"});
    EXPECT_EQ(Placements().back().rfind("ad_placement_interstitial_ad_show_failed 2 ", 0), 0u);
}

TEST_F(InterstitialUnitsTest, ADisplayedAdSetsTheWrappersRuleFields) {
    auto* w = Started(kInter);
    LevelMonitor::GetInstance().StartLevel(16, "L16");
    sdk->PlayLoaded(kInter, kStdInterstitial);
    sdk->PlayDisplayed(kInter, kStdInterstitial);
    Frames(1);
    // Level 17 right after an ad at 16: the level frequency of 2 holds it back.
    LevelMonitor::GetInstance().StartLevel(17, "L17");
    EXPECT_EQ(w->CheckLevelRules(), AdShowResult::LevelFrequency);
}

}  // namespace
