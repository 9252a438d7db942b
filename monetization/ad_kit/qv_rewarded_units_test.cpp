/*
 * Plays scripted SDK reports to the rewarded part of the manager and compares what comes out: the
 * timeline of public events and results, the records sent, the placement events, and the loads and
 * shows asked of the SDK. Each test sets up a unit mode, starts the manager, plays steps and lets
 * simulated time pass, so that retries and waits run without real delays. The mode has to be
 * chosen before the manager is started. The Take calls empty what they return, which lets a test
 * discard the noise of its preparation and compare the rest exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/sdk/meta_data_utils.h"
#include "monetization/ad_kit/quorvik_ad_services.h"
#include "monetization/ad_kit/qv_units_test_support.h"

namespace {

constexpr AdFormat kRew = AdFormat::Rewarded;

// Adds named steps to the shared fixture, so that a whole ad can be written as a list of strings,
// and a count of matching log lines.
class RewardedUnitsTest : public UnitsTest {
protected:
    // Plays one step on a unit: show (the wrapper's call), displayed, reward, close, fail
    // (display failure), fill.
    void Play(QVAdvertisementManager* w, const std::string& step, const std::string& unit) {
        // The unit is ignored for a show, as the manager picks it. A step name that matches none
        // of these plays nothing but still runs a frame, so check the spelling when a new case
        // sees no effect.
        if (step == "show") w->showRewardedVideo(RewardedAdCategory::Booster, RewardedAdSource::Shop, "BuyHook");
        if (step == "fill") sdk->PlayLoaded(kRew, unit);
        if (step == "displayed") sdk->PlayDisplayed(kRew, unit);
        if (step == "reward") sdk->PlayReward(unit);
        if (step == "close") sdk->PlayHidden(kRew, unit);
        if (step == "fail") sdk->PlayDisplayFailed(kRew, unit);
        // Gives work that the manager leaves to a later frame one frame to run before the test
        // looks.
        Frames(1);
    }
    int CountLogs(const std::string& text) const {
        int n = 0;
        // Adds one per matching entry, even if the text occurs in it twice.
        for (auto& e : logs) n += e.message.find(text) != std::string::npos;
        return n;
    }
};

// The granted reward, not the close, counts towards the watched milestones.
TEST_F(RewardedUnitsTest, AGrantedRewardCountsTowardsTheWatchedMilestones) {
    // Reads the stored counter afresh on each call; the default of 0 stands for a counter not yet
    // written.
    auto watched = [] { return MetaDataUtils::GetInstance().GetFromPrefs(QuorvikAdServices::RewardedWatchCounter, 0); };
    auto* w = Started(kRew);
    Play(w, "fill", kStdRewarded);
    for (const char* step : {"show", "displayed"}) Play(w, step, kStdRewarded);
    EXPECT_EQ(watched(), 0);
    Play(w, "reward", kStdRewarded);
    EXPECT_EQ(watched(), 1);
    Play(w, "close", kStdRewarded);
    EXPECT_EQ(watched(), 1);
}

// One standard rewarded ad: its result (finished, skipped, failed), delivered once and
// before the closed event, the records and the placement events of each way it can end.
TEST_F(RewardedUnitsTest, EachWayAnAdEndsDeliversOneResultBeforeItsClosedEvent) {
    struct Case {
        const char* name;
        std::vector<std::string> steps;  // after a fill of the standard unit
        // Results appear as numbers: 0 is Failed, 1 is Skipped and 2 is Finished.
        std::vector<std::string> timeline;
        // OnRewardedRequested stands before the closed or failed-to-play record, because the
        // handlers ask for the refill first and send their own record afterwards.
        std::vector<std::string> records;
        std::vector<std::string> placements;  // type and result; all of the tapped ad
    };
    // In the cases with an extra close, the refill, the record and the closed event all happen
    // again, but the result does not: CheckReward finds nothing owed.
    const Case cases[] = {
        {"finished",
         {"show", "displayed", "reward", "close"},
         {"shown", "reward ScriptedNetwork", "result 2", "closed"},
         {"OnRewardedVideoShownEvent", "OnRewardedVideoReceivedRewardEvent", "OnRewardedRequested",
          "OnRewardedVideoClosedEvent"},
         {"ad_placement_rewarded_ad_tapped -1"}},
        {"skipped",
         {"show", "displayed", "close"},
         {"shown", "result 1", "closed"},
         {"OnRewardedVideoShownEvent", "OnRewardedRequested", "OnRewardedVideoClosedEvent"},
         {"ad_placement_rewarded_ad_tapped -1", "ad_placement_rewarded_ad_skipped 0"}},
        {"display failed",
         {"show", "fail"},
         {"result 0", "failed to play"},
         {"OnRewardedRequested", "OnRewardedVideoFailedToPlayEvent"},
         {"ad_placement_rewarded_ad_tapped -1"}},
        {"a second close of a finished ad",
         {"show", "displayed", "reward", "close", "close"},
         {"shown", "reward ScriptedNetwork", "result 2", "closed", "closed"},
         {"OnRewardedVideoShownEvent", "OnRewardedVideoReceivedRewardEvent", "OnRewardedRequested",
          "OnRewardedVideoClosedEvent", "OnRewardedRequested", "OnRewardedVideoClosedEvent"},
         {"ad_placement_rewarded_ad_tapped -1"}},
        {"a close after a display failure",
         {"show", "fail", "close"},
         {"result 0", "failed to play", "closed"},
         {"OnRewardedRequested", "OnRewardedVideoFailedToPlayEvent", "OnRewardedRequested",
          "OnRewardedVideoClosedEvent"},
         {"ad_placement_rewarded_ad_tapped -1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest runs SetUp and TearDown once per test, not per loop pass. Calling them in
        // this order gives each case a fresh fixture and keeps the pairs matched: the first
        // TearDown ends the framework's SetUp, and its final TearDown ends the last one here.
        TearDown();
        SetUp();
        auto* w = Started(kRew);
        ListenForResults(w);
        Play(w, "fill", kStdRewarded);
        // Without a ready ad the steps would prove nothing, so a failure here ends the whole test,
        // not just this case.
        ASSERT_TRUE(w->isRewardedVideoAvailable());
        // Discards what the start and the fill left behind, so that the lists below hold the steps
        // alone.
        TakeTimeline();
        TakeRecords();
        const size_t loadsBefore = Loads(kRew).size();
        for (auto& step : c.steps) Play(w, step, kStdRewarded);
        EXPECT_EQ(TakeTimeline(), c.timeline);
        EXPECT_EQ(TakeRecords(), c.records);
        // Every end asks the standard unit again at once.
        EXPECT_GT(Loads(kRew).size(), loadsBefore);
        EXPECT_EQ(Loads(kRew).back(), kStdRewarded);

        const auto placements = Placements();
        // Has to stop the test on a mismatch, since the lines below index both lists.
        ASSERT_EQ(placements.size(), c.placements.size());
        // A placement reads as type, result and id, parted by spaces, so the id is what follows
        // the last space. Comparing each entry with the first one's id proves that they all belong
        // to one ad.
        const std::string uuid = placements[0].substr(placements[0].rfind(' ') + 1);
        for (size_t i = 0; i < placements.size(); ++i) EXPECT_EQ(placements[i], c.placements[i] + " " + uuid);
        // The next ad goes with a record of its own.
        Play(w, "fill", kStdRewarded);
        Play(w, "show", kStdRewarded);
        const std::string next = Placements().back();
        // A search from the end limited to position 0 matches only at the start of the text, so
        // this asks whether it begins with the type.
        EXPECT_EQ(next.rfind("ad_placement_rewarded_ad_tapped", 0), 0u);
        EXPECT_NE(next.substr(next.rfind(' ') + 1), uuid);
    }
}

TEST_F(RewardedUnitsTest, TheSecondOfTwoAdsClosedEarlyIsSkippedInEveryMode) {
    for (const char* mode : {"bid floor", "post-bid"}) {
        SCOPED_TRACE(mode);
        TearDown();
        SetUp();
        // The high unit, which a bid floor show asks first, so both ads come from it.
        std::string unit = "HR";
        if (std::string(mode) == "bid floor") {
            BidFloorOn();
        } else {
            // A chain of one unit, so RA is also the unit that the close refills.
            PostBidOn(kRew, {{0}});
            unit = "RA";
        }
        auto* w = Started(kRew);
        ListenForResults(w);
        // The first ad grants a reward and the second does not, so a reward mark left over from
        // the first would show up as a second result 2.
        for (const char* step : {"fill", "show", "displayed", "reward", "close", "fill", "show", "displayed", "close"})
            Play(w, step, unit);
        std::vector<std::string> results;
        // Keeps the results alone, leaving out the load, shown and closed entries around them.
        for (auto& t : TakeTimeline())
            if (t.rfind("result", 0) == 0) results.push_back(t);
        EXPECT_EQ(results, (std::vector<std::string>{"result 2", "result 1"}));
        EXPECT_EQ(Shows(), (std::vector<std::string>{unit, unit}));
    }
}

// A show that finds nothing to show answers at once instead of never.
TEST_F(RewardedUnitsTest, AShowWithNothingReadyDeliversFailedAtOnce) {
    // Bid floor is not in the list: there a show falls to the normal unit without asking whether
    // it is ready.
    for (const char* mode : {"mediation not ready", "standard", "post-bid"}) {
        SCOPED_TRACE(mode);
        TearDown();
        SetUp();
        if (std::string(mode) == "post-bid") PostBidOn(kRew, {{0}, {1}});
        // The plain Wrapper has not been started and stops at the mediation check. The started one
        // gets past it and, with no fill played, fails at the readiness check of its mode.
        QVAdvertisementManager* w = std::string(mode) == "mediation not ready" ? Wrapper() : Started(kRew);
        ListenForResults(w);
        TakeTimeline();
        w->showRewardedVideo(RewardedAdCategory::Other, RewardedAdSource::Other, "DebugRewarded");
        EXPECT_EQ(TakeTimeline(), std::vector<std::string>{"result 0"});
        EXPECT_TRUE(Shows().empty());
        // Leaves time for a retry or a timer to send a second answer, which the loop below would
        // catch.
        Seconds(10);
        for (auto& t : TakeTimeline()) EXPECT_EQ(t.rfind("result", 0), std::string::npos) << t;  // only the one
    }
}

TEST_F(RewardedUnitsTest, BidFloorAvailabilityAsksTheBestLoadedUnitAndTheShowFallsToNormal) {
    BidFloorOn();
    auto* w = Started(kRew);
    EXPECT_FALSE(w->isRewardedVideoAvailable());  // nothing loaded: normal is asked
    sdk->PlayLoaded(kRew, "MR");
    Frames(1);
    EXPECT_TRUE(w->isRewardedVideoAvailable());
    // Changes only what the SDK answers, with no report to the manager, so the loaded flag of MR
    // stays up while the SDK says it is not ready.
    sdk->SetReady(kRew, "MR", false);
    sdk->SetReady(kRew, "NR", true);
    EXPECT_FALSE(w->isRewardedVideoAvailable());  // mid is loaded, so only mid is asked
    // Now no unit is ready, so the show of NR below proves that normal is not checked first.
    sdk->SetReady(kRew, "NR", false);
    w->showRewardedVideo(RewardedAdCategory::Level, RewardedAdSource::NormalLevel, "SkipLevel");
    EXPECT_EQ(Shows(), std::vector<std::string>{"NR"});  // neither high nor mid ready: untested
    EXPECT_TRUE(Logged("<Bidfloor test: > showRewardedVideo, normal"));
}

// The cycle id follows requests of the chain's first unit: asking RB or a unit outside the chain
// leaves it at 1, and asking RA again makes it 2.
TEST_F(RewardedUnitsTest, PostBidCyclesStartAtTheFirstUnitAndOutsideUnitsAreAskedUnchanged) {
    PostBidOn(kRew, {{0}, {1}});
    auto* w = Started(kRew);
    EXPECT_EQ(Loads(kRew), std::vector<std::string>{"RA"});
    EXPECT_EQ(w->cycleId(kRew), 1);
    w->RequestRewardedAd("RB");
    w->RequestRewardedAd("OUTSIDE");
    EXPECT_EQ(Loads(kRew), (std::vector<std::string>{"RA", "RB", "OUTSIDE"}));
    EXPECT_EQ(w->cycleId(kRew), 1);
    w->RequestRewardedAd("RA");
    EXPECT_EQ(w->cycleId(kRew), 2);
}

// A failing unit outside the chain is retried through the chain's first unit, so loading
// goes on; when that unit is ready already, nothing is asked.
TEST_F(RewardedUnitsTest, AFailingUnitOutsideTheChainIsRetriedThroughTheFirstUnit) {
    for (bool firstReady : {false, true}) {
        SCOPED_TRACE(firstReady ? "first unit ready" : "first unit not ready");
        TearDown();
        SetUp();
        PostBidOn(kRew, {{0}, {1}});
        auto* w = Started(kRew);
        if (firstReady) sdk->SetReady(kRew, "RA", true);
        w->RequestRewardedAd("OUTSIDE");
        sdk->PlayLoadFailed(kRew, "OUTSIDE");
        // Counted after the failure, so any growth from here on comes from the retry.
        const size_t before = Loads(kRew).size();
        // Stops one frame short of the two-second delay and then runs two frames, which checks
        // that the retry comes neither early nor late.
        Seconds(2 - kFrame);
        EXPECT_EQ(Loads(kRew).size(), before);
        Seconds(2 * kFrame);
        EXPECT_EQ(Loads(kRew).size(), before + (firstReady ? 0 : 1));
        // With the first unit ready nothing new was asked, so the last load would say nothing
        // about the retry.
        if (!firstReady) {
            EXPECT_EQ(Loads(kRew).back(), "RA");
        }
    }
}

// Two fills lead the chain to RC, which then fails twice. The first failure asks RC again, making
// four loads. The second falls back to RB, which is ready already, so nothing is asked and the
// cycle is reset instead.
TEST_F(RewardedUnitsTest, APostBidUnitOutOfRetriesResetsTheCycleWhereverItFallsBack) {
    PostBidOn(kRew, {{0}, {1}, {2}});
    auto* w = Started(kRew);
    // As eCPM these revenues are 2.00 and then 4.00, rising along the chain, so this is not a case
    // of a dropped eCPM.
    sdk->PlayLoaded(kRew, "RA", 0.002);
    Frames(1);
    sdk->PlayLoaded(kRew, "RB", 0.004);
    Frames(1);
    EXPECT_EQ(Loads(kRew), (std::vector<std::string>{"RA", "RB", "RC"}));
    EXPECT_EQ(CountLogs("Cycle reset."), 0);
    sdk->PlayLoadFailed(kRew, "RC");
    // Runs just past the first retry's delay; the 4.05 seconds further down cover the longer
    // second one.
    Seconds(2.05);
    EXPECT_TRUE(Logged("<POSTBID> Retrying rewarded unit [2] postbid_rewarded_adunit_c (retry=1)"));
    sdk->PlayLoadFailed(kRew, "RC");
    Seconds(4.05);
    EXPECT_TRUE(Logged("<POSTBID> Retry failed for rewarded unit[2]. Previous unit already ready; no request"));
    EXPECT_EQ(CountLogs("Cycle reset."), 1);
    EXPECT_EQ(Loads(kRew).size(), 4u);
    // Using at also proves that the failure left an entry for RC, since it throws when there is
    // none.
    EXPECT_EQ(w->rewardedAdUnitIdStatus().at("RC"), false);
}

// A failed post-bid show with no ready fallback is owed until its substitute loads; it
// answers Failed after PendingShowSeconds otherwise, and a late fill then shows nothing.
TEST_F(RewardedUnitsTest, AnOwedShowEndsInTheSubstitutesResultOrFailsInBoundedTime) {
    for (const std::string way : {"substitute loads", "substitute fails once, then loads", "substitute never loads"}) {
        SCOPED_TRACE(way);
        TearDown();
        SetUp();
        PostBidOn(kRew, {{0}, {1}});
        auto* w = Started(kRew);
        ListenForResults(w);
        Play(w, "fill", "RA");
        Play(w, "show", "RA");
        TakeTimeline();
        // RA is the chain's first unit, so there is no earlier one to fall back to. It is itself
        // the first unit not ready and becomes its own substitute.
        Play(w, "fail", "RA");
        EXPECT_TRUE(TakeTimeline().empty());  // nothing yet: the substitute may come
        EXPECT_EQ(w->pendingShowUnit(kRew), "RA");
        EXPECT_EQ(Loads(kRew).back(), "RA");
        const bool loads = way != "substitute never loads";
        if (way == "substitute fails once, then loads") {
            sdk->PlayLoadFailed(kRew, "RA");
            Seconds(2.1);  // the retry asks the same unit, and the show still waits for it
            EXPECT_EQ(w->pendingShowUnit(kRew), "RA");
            // Drops the entry of the failed load, so that both ways that end in a fill can expect
            // the same timeline.
            TakeTimeline();
        }
        if (loads) {
            Seconds(1);
            Play(w, "fill", "RA");
            // The first RA is the show that failed, the second the owed one, started by the fill
            // without a new call.
            EXPECT_EQ(Shows(), (std::vector<std::string>{"RA", "RA"}));
            Play(w, "displayed", "RA");
            Play(w, "close", "RA");
            // No reward is played, so the owed ad ends as Skipped. The earlier display failure
            // leaves no trace in the timeline.
            EXPECT_EQ(TakeTimeline(), (std::vector<std::string>{"loaded ScriptedNetwork", "shown", "result 1", "closed"}));
        } else {
            // Looks shortly before the limit and again shortly after it, so both a wait that ends
            // early and one that never ends would fail.
            Seconds(QVAdvertisementManager::PendingShowSeconds - 0.1);
            EXPECT_TRUE(TakeTimeline().empty());
            Seconds(0.2);
            EXPECT_EQ(TakeTimeline(), (std::vector<std::string>{"result 0", "failed to play"}));
            EXPECT_EQ(w->pendingShowUnit(kRew), "");
            // The wait is over and its Failed has gone out, so this fill only loads and the list
            // of shows stays at one.
            Play(w, "fill", "RA");
            EXPECT_EQ(Shows(), std::vector<std::string>{"RA"});
        }
        // The failure record is missing exactly when the substitute loaded: it is sent only once
        // the owed show is given up.
        EXPECT_EQ(Record("OnRewardedVideoFailedToPlayEvent").is_null(), loads);
    }
}

TEST_F(RewardedUnitsTest, ANewShowDropsAnOwedOne) {
    PostBidOn(kRew, {{0}, {1}});
    auto* w = Started(kRew);
    ListenForResults(w);
    Play(w, "fill", "RA");
    Play(w, "show", "RA");
    Play(w, "fail", "RA");
    ASSERT_EQ(w->pendingShowUnit(kRew), "RA");
    // Gives the new show a unit of its own while RA is still owed; otherwise it would find nothing
    // ready and answer Failed.
    sdk->SetReady(kRew, "RB", true);
    Play(w, "show", "");
    EXPECT_EQ(w->pendingShowUnit(kRew), "");
    EXPECT_EQ(Shows(), (std::vector<std::string>{"RA", "RB"}));
    // The dropped show's substitute fills later and is not shown; its wait ends unanswered.
    Play(w, "fill", "RA");
    // Runs a second past the limit, so a wait that was still alive would have ended by now.
    Seconds(QVAdvertisementManager::PendingShowSeconds + 1);
    EXPECT_EQ(Shows(), (std::vector<std::string>{"RA", "RB"}));
    // RB is shown but gets no displayed or closed report here, so the new show has no result yet
    // either, and none at all may appear.
    for (auto& t : TakeTimeline()) EXPECT_EQ(t.rfind("result", 0), std::string::npos) << t;
    EXPECT_EQ(CountLogs("not loaded in time"), 0);
}

TEST_F(RewardedUnitsTest, APostBidDisplayFailureFallsBackToAnEarlierReadyUnit) {
    PostBidOn(kRew, {{0}, {1}});
    auto* w = Started(kRew);
    ListenForResults(w);
    Play(w, "fill", "RA");
    Play(w, "fill", "RB");
    // Both units are ready, and the show takes RB, the later one in the chain.
    Play(w, "show", "");
    EXPECT_EQ(Shows(), std::vector<std::string>{"RB"});
    TakeTimeline();
    Play(w, "fail", "RB");
    EXPECT_EQ(Shows(), (std::vector<std::string>{"RB", "RA"}));
    // The caller hears nothing of the failure, because RA now stands in for RB and its close
    // brings the one result.
    EXPECT_TRUE(TakeTimeline().empty());
    EXPECT_TRUE(Logged("<POSTBID> Rewarded show fail for unit[1]. Fallback to unit[0]"));
    Play(w, "displayed", "RA");
    Play(w, "reward", "RA");
    Play(w, "close", "RA");
    EXPECT_EQ(TakeTimeline(), (std::vector<std::string>{"shown", "reward ScriptedNetwork", "result 2", "closed"}));
    // The close moves the cycle start to RA, which is spent by then, so the refill begins with
    // unit[0].
    EXPECT_TRUE(Logged("<POSTBID> Rewarded closed. Requesting unit[0] to refill (from cycle start)"));
}

TEST_F(RewardedUnitsTest, LoadsAndLoadFailuresSendTheirRecordsAndPublisherLogs) {
    PostBidOn(kRew, {{0}, {1, 2, 4}}, true);
    auto* w = Started(kRew);
    Play(w, "fill", "RA");
    // Played directly, because Play has no step for a load failure and the error text is checked
    // further down.
    sdk->PlayLoadFailed(kRew, "RB", 204, "No fill");
    Frames(1);
    const auto loaded = Record("OnRewardedVideoLoadedEvent");
    EXPECT_EQ(loaded["eCPM"], 10.0);
    EXPECT_EQ(loaded["adUnitName"], "postbid_rewarded_adunit_a");
    EXPECT_EQ(loaded["adFormat"], "Rewarded Video");
    EXPECT_EQ(loaded["cycleId"], 1);
    const auto failed = Record("OnRewardedVideoFailedEvent");
    EXPECT_EQ(failed["consecutiveFailCycles"], 1);
    EXPECT_EQ(failed["maxConsecutiveFailCycles"], 4);
    EXPECT_EQ(failed["adUnitId"], "RB");
    // A load failure closes the placement record as failed and starts a new one.
    const auto placements = Placements();
    // No show was asked for, so there is no tapped event and the one placement is that of the
    // failed load.
    ASSERT_EQ(placements.size(), 1u);
    EXPECT_EQ(placements[0].rfind("ad_placement_rewarded_ad_show_failed 2 ", 0), 0u);
    EXPECT_EQ(TakeTimeline().back(), "load failed RB No fill");
    // Ends the test if the list is too short, as the checks below index up to the fifth call.
    ASSERT_GE(publisher->calls.size(), 5u);
    // The next unit is asked before the fill's own logs.
    EXPECT_EQ(publisher->calls[0], "Load RA");
    EXPECT_EQ(publisher->calls[1], "Load RB");
    // For the two detailed calls only the beginning is compared, as the rest carries details this
    // test does not pin down.
    EXPECT_EQ(publisher->calls[3].rfind("LoadedDetails RA ", 0), 0u);
    EXPECT_EQ(publisher->calls[4].rfind("LoadFailed ", 0), 0u);
}

}  // namespace
