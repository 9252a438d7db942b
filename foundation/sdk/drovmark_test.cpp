/*
 * Drives the static Drovmark calls against a started core and checks what comes out: broadcast
 * events and transactions, adapter calls, stored counters and log lines. Most tests share a
 * fixture that starts a core, adds one recording adapter and collects the events broadcast after
 * that, so indexes into the collected list begin with the test's own first call. Two groups use a
 * bare fixture instead, because the shared one's adapter or listener would change the result. Time
 * moves only where a test advances the clock value or steps the world.
 */
#include "foundation/sdk/drovmark.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio_source.h"
#include "foundation/sdk/drovmark_adapters.h"
#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/meta_data_utils.h"
#include "foundation/sdk/remote_config.h"
#include "foundation/sdk/sdk_test_fixture.h"

namespace {

// Records what the SDK tells its ads, publishing and crash-report adapters.
struct RecordingAdapter : IAdsDrovmarkAdapter, IHalvoPublishingDrovmarkAdapter, IAnalyticsDrovmarkAdapter {
    // Kept in call order with duplicates, so a test can compare the whole sequence at once.
    std::vector<std::pair<std::string, AdapterTextMap>> adsEvents;
    // A later write to a key replaces the earlier one, so a test reads the value left by its
    // latest SDK call.
    std::map<std::string, std::string> customKeys;
    std::vector<std::string> transactions;

    void TrackEvent(const std::string& name, const AdapterTextMap& values) override {
        adsEvents.emplace_back(name, values);
    }
    // The empty overrides record nothing: a call that reaches one of them leaves no trace for a
    // test to check.
    void LogAdLoadEvent(const std::string&) override {}
    void LogAdLoadedEvent(const std::string&, const std::string&, int64_t) override {}
    void LogAdLoadedDetailsEvent(const std::string&, const std::string&, const std::string&, PublishingAdFormat,
                                 double) override {}
    void LogAdLoadFailedEvent(const std::string&, int64_t, const std::string&, const std::string&) override {}
    void LogAdFailedEvent(const std::string&, const std::string&, int64_t, const std::string&,
                          const std::string&) override {}
    void LogAdClickEvent(const std::string&, const std::string&, int64_t) override {}
    void LogAdImpressionEvent(const std::string&, const std::string&, PublishingAdFormat, const std::string&,
                              const std::string&, double, const std::string&) override {}
    void LogTransaction(const std::string& type, int level, int64_t amount, int64_t finalAmount,
                        const std::string& source) override {
        // Joined into one string so that a single comparison covers all five fields: type coin,
        // level 9, amount -30, final amount 70 and source shop_item give
        // "coin/9/-30/70/shop_item".
        transactions.push_back(type + "/" + std::to_string(level) + "/" + std::to_string(amount) + "/" +
                               std::to_string(finalAmount) + "/" + source);
    }
    void Initialize(std::function<void()>) override {}
    void SetAnalyticsCollectionEnabled(bool) override {}
    void GetAnalyticsInstanceId(std::function<void(const std::string&)>) override {}
    void SetCrashReportUserId(const std::string&) override {}
    void SetCustomKey(const std::string& key, const std::string& value) override { customKeys[key] = value; }
    void LogEvent(const std::string&, const AdapterParameters&) override {}
    void SetAnalyticsConsent(bool) override {}
    void SetCrashReportCollectionEnabled(bool) override {}
    void AddBreadcrumb(BreadcrumbLevel, const std::string&, const std::string&) override {}
    void RecordError(const std::string&) override {}
};

class DrovmarkTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        core = StartCore();
        adapter = std::make_shared<RecordingAdapter>();
        core->AddAdapters(adapter);
        // Subscribed last, after the core has started, so nothing recorded during the start can
        // shift the indexes the tests use.
        eventToken_ = Drovmark::onEventRecorded.Subscribe([this](const EventData& e) { events.push_back(e); });
    }

    // A key that was never written reads as 0 here and as an empty string in Text(), so these
    // helpers can't tell "unset" from a stored 0 or "".
    static int Pref(const char* key) { return MetaDataUtils::GetInstance().GetFromPrefs(key, 0); }
    static std::string Text(const char* key) { return MetaDataUtils::GetInstance().GetFromPrefs(key, std::string()); }

    DrovmarkCore* core = nullptr;
    std::shared_ptr<RecordingAdapter> adapter;
    std::vector<EventData> events;

private:
    // The subscription lasts as long as this token. It is declared after the events list and so is
    // destroyed before it, which keeps the callback from writing to a list that is gone.
    engine::EventToken eventToken_;
};

// Each value type fills its own slots from 0: i1 is set after eight strings and still lands in
// integer slot 0, and d2 lands in double slot 1.
TEST_F(DrovmarkTest, EventFillsTheSlotsOfEachTypeInOrderAndTheEnvelope) {
    Drovmark::SetLtvProvider([] { return 0.75f; });
    Params p;
    for (int i = 1; i <= 8; ++i) p.Set("s" + std::to_string(i), "v" + std::to_string(i));
    p.Set("i1", 10).Set("d1", 0.5).Set("d2", 1.5);
    p.customData = "rewarded_BuyHook";
    Drovmark::Event("shop", 4, &p, "lvl-4");
    Drovmark::Event("plain", 4);

    ASSERT_EQ(events.size(), 2u);
    const EventData& e = events[0];
    EXPECT_EQ(e.type, "shop");
    EXPECT_EQ(e.level, 4);
    EXPECT_EQ(e.level_id, "lvl-4");
    EXPECT_EQ(e.level_time, 0);
    EXPECT_FLOAT_EQ(e.ltv, 0.75f);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(e.key_string[i], "s" + std::to_string(i + 1));
        EXPECT_EQ(e.value_string[i], "v" + std::to_string(i + 1));
    }
    EXPECT_EQ(e.key_int[0], "i1");
    EXPECT_EQ(e.value_int[0], 10);
    // Only one integer was set, so the next slot must keep an empty key.
    EXPECT_EQ(e.key_int[1], "");
    EXPECT_EQ(e.key_double[1], "d2");
    // 1.5 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(e.value_double[1], 1.5);
    EXPECT_EQ(e.custom_data, "rewarded_BuyHook");
    EXPECT_EQ(e.drovmark_id, e.user_id);
    EXPECT_EQ(e.user_id, core->userId);
    EXPECT_EQ(e.sdk_version, e.kelvash_version);
    // Compared with the first event rather than a fixed number, because the order already reached
    // when the test begins is not this test's concern.
    EXPECT_EQ(events[1].order, e.order + 1);
    // The second call passes no parameters; an empty slot shows that nothing was carried over from
    // the first event.
    EXPECT_EQ(events[1].key_string[0], "");
    EXPECT_TRUE(Logged("<EVENT> Event: shop, Level: 4, Parameters: " + p.ToString()));
}

// LevelStarted() records an event of its own at index 0, so the event under test is at index 1.
TEST_F(DrovmarkTest, EventWithoutALevelIdTakesTheCurrentLevelsId) {
    Drovmark::LevelStarted(12, "12");
    Drovmark::Event("inside", 12);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].level_id, "12");
}

TEST_F(DrovmarkTest, WithoutACoreEventsAndTransactionsWarnAndSendNothing) {
    // From here on the core pointer must not be used. The step gives the world a turn after
    // Destroy(), and the rest of the test goes through the static calls only.
    world->Destroy(&core->gameObject());
    world->Step(0.25f);
    int transactions = 0;
    auto token = Drovmark::onTransactionRecorded.Subscribe([&](const TransactionData&) { ++transactions; });
    // Cleared so that the count below covers only the two calls that follow, one warning for each.
    logs.clear();
    Drovmark::Event("lost", 1);
    Drovmark::Transaction("cash", 1, 5, 5, "x");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(transactions, 0);
    int warnings = 0;
    for (auto& l : logs)
        if (l.type == engine::LogType::Warning && l.message.find("not set up") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 2);
}

// The SDK's counters after each step of a run of level calls.
TEST_F(DrovmarkTest, LevelCallsUpdateTheCounters) {
    // Expected values after the call, not changes made by it. The two text fields are the stored
    // last-level state and the recent results string.
    struct Step {
        char call;  // S started, C completed, F failed
        int level;
        int starts, completes, sessionFails, recurringFails, lastLevel;
        const char* state;
        const char* results;
    };
    // The rows run in order on the same stored state, so changing or inserting one changes the
    // numbers expected in the rows after it. A start leaves the last level alone: starting 4 still
    // expects 3 there, and only the failure that follows moves it to 4. The recurring count also
    // rises on the very first failure, when no level has ended before.
    const Step steps[] = {
        {'S', 3, 1, 0, 0, 0, 0, "", ""},
        {'F', 3, 1, 0, 1, 1, 3, "FAILED", "F"},
        {'S', 3, 2, 0, 1, 1, 3, "FAILED", "F"},
        {'F', 3, 2, 0, 2, 2, 3, "FAILED", "FF"},  // the same level failed again
        {'S', 3, 3, 0, 2, 2, 3, "FAILED", "FF"},
        {'C', 3, 3, 1, 2, 2, 3, "SUCCESS", "FFW"},
        {'S', 4, 4, 1, 2, 2, 3, "SUCCESS", "FFW"},
        {'F', 4, 4, 1, 3, 2, 4, "FAILED", "FFWF"},  // another level: not recurring
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(1, s.call) + std::to_string(s.level));
        // The id differs from the plain number, so a number stored in place of the id would be
        // noticed.
        std::string id = "id" + std::to_string(s.level);
        if (s.call == 'S') Drovmark::LevelStarted(s.level, id);
        if (s.call == 'C') Drovmark::LevelCompleted(s.level, id);
        if (s.call == 'F') Drovmark::LevelFailed(s.level, id);
        // Total and session counts match throughout because the whole run stays in one session.
        EXPECT_EQ(Pref(MetaDataUtils::LevelStartCount), s.starts);
        EXPECT_EQ(Pref(MetaDataUtils::SessionLevelStartCount), s.starts);
        EXPECT_EQ(Pref(MetaDataUtils::LevelCompleteCount), s.completes);
        EXPECT_EQ(Pref(MetaDataUtils::SessionLevelCompleteCount), s.completes);
        EXPECT_EQ(Pref(MetaDataUtils::SessionLevelFailCount), s.sessionFails);
        EXPECT_EQ(Pref(MetaDataUtils::SessionLevelRecurringFailCount), s.recurringFails);
        EXPECT_EQ(Pref(MetaDataUtils::LastLevel), s.lastLevel);
        EXPECT_EQ(Text(MetaDataUtils::LastLevelState), s.state);
        EXPECT_EQ(Text(MetaDataUtils::RecentLevelResults), s.results);
        EXPECT_EQ(MetaDataUtils::GetInstance().GetCurrentLevel(), s.level);
        EXPECT_EQ(Text(MetaDataUtils::CurrentLevelId), id);
        // After a start, the last level's id still belongs to the level that ended before, or is
        // empty, so it is compared only after an end.
        if (s.call != 'S') {
            EXPECT_EQ(Text(MetaDataUtils::LastLevelId), id);
        }
    }
    std::vector<std::string> types;
    for (auto& e : events) types.push_back(e.type);
    // One event per call in call order; the counters add no events of their own.
    EXPECT_EQ(types, (std::vector<std::string>{"level_started", "level_failed", "level_started", "level_failed",
                                               "level_started", "level_completed", "level_started", "level_failed"}));
}

// Before the restart each of the three session counters stands at 1, since a first failure counts
// as recurring too. The preferences outlive the restart, which the total start count of 1 shows,
// so the zeros come from the new session and not from an empty store.
TEST_F(DrovmarkTest, SessionCountersStartAgainWithANewSession) {
    Drovmark::LevelStarted(1, "1");
    Drovmark::LevelFailed(1, "1");
    Restart();
    StartCore();
    EXPECT_EQ(Pref(MetaDataUtils::SessionLevelStartCount), 0);
    EXPECT_EQ(Pref(MetaDataUtils::SessionLevelFailCount), 0);
    EXPECT_EQ(Pref(MetaDataUtils::SessionLevelRecurringFailCount), 0);
    EXPECT_EQ(Pref(MetaDataUtils::LevelStartCount), 1);
}

TEST_F(DrovmarkTest, LevelTimeIsMeasuredFromTheStartAndLevelEndsTellTheAdapters) {
    int completed = 0;
    auto token = Drovmark::OnLevelCompleted.Subscribe([&] { ++completed; });
    Drovmark::LevelStarted(5, "5");
    // The fixture's clock is moved by hand, so the level time can be compared exactly: 42500 at
    // the completion, then 42500 + 1000 = 43500 at the failure.
    nowMs += 42500;
    Params p;
    p.Set("goal", 2);
    Drovmark::LevelCompleted(5, "5", &p);
    nowMs += 1000;
    Drovmark::LevelFailed(6, "6");

    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].level_time, 0);
    EXPECT_EQ(events[1].level_time, 42500);
    EXPECT_EQ(events[1].key_int[0], "goal");
    EXPECT_EQ(events[2].level_time, 43500);  // no new start: still timed from level 5's
    // The failure that came after did not raise this event.
    EXPECT_EQ(completed, 1);
    // The ads side uses its own names, "level_start" and "level_complete", where the recorded
    // events say "level_started" and "level_completed". The level travels as text under "value".
    EXPECT_EQ(adapter->adsEvents,
              (std::vector<std::pair<std::string, AdapterTextMap>>{{"level_start", {{"value", "5"}}},
                                                                   {"level_complete", {{"value", "5"}}},
                                                                   {"level_failed", {{"value", "6"}}}}));
}

// An ads adapter that ends a level from inside its own call: the values it was handed still
// read as they were when the inner call returns.
struct NestingAdsAdapter : IAdsDrovmarkAdapter {
    std::vector<std::string> seen;  // name=value before and after the nested call
    void TrackEvent(const std::string& name, const AdapterTextMap& values) override {
        seen.push_back(name + "=" + values.at("value"));
        // Ends the nesting: the inner failure arrives here as "level_failed" and returns at once,
        // so the calls go only one deep.
        if (name != "level_complete") return;
        Drovmark::LevelFailed(9, "9");
        seen.push_back(name + "=" + values.at("value"));
    }
};

// Built on the bare fixture because the SDK takes the first adapter that serves an interface. In
// DrovmarkTest the recording adapter would come first and this one would not be asked.
class DrovmarkNestingAdsTest : public SdkTest {};

TEST_F(DrovmarkNestingAdsTest, ALevelEndedFromInsideTheAdsAdapterLeavesTheOuterValues) {
    auto nesting = std::make_shared<NestingAdsAdapter>();
    StartCore()->AddAdapters(nesting);
    Drovmark::LevelCompleted(5, "5");
    // An ordinary call after the nested one, to show that the next values are filled afresh: 12,
    // not a leftover 5 or 9.
    Drovmark::LevelStarted(12, "12");
    EXPECT_EQ(nesting->seen, (std::vector<std::string>{"level_complete=5", "level_failed=9", "level_complete=5",
                                                        "level_start=12"}));
}

TEST_F(DrovmarkTest, LevelCallsSetTheCrashReportKeys) {
    Drovmark::LevelStarted(2, "2");
    Drovmark::LevelCompleted(2, "2");
    // Reading a missing key from the map would give an empty string, so "0" also proves that the
    // key was written.
    EXPECT_EQ(adapter->customKeys["total_level_completes"], "0");  // the count before this level
    // A failure writes the last_completed keys as well. The number 3 and the id "three" differ so
    // that a mix-up of the two would show.
    Drovmark::LevelFailed(3, "three");
    EXPECT_EQ(adapter->customKeys["last_completed_level"], "3");
    EXPECT_EQ(adapter->customKeys["last_completed_level_id"], "three");
    // Level 2's completion is counted by now, and the failure of level 3 adds nothing to it.
    EXPECT_EQ(adapter->customKeys["total_level_completes"], "1");
}

TEST_F(DrovmarkTest, RateUsIsRequestedOnTheRemoteLevelOnly) {
    std::vector<int> asked;
    auto token = DrovmarkCore::onRateUsRequested.Subscribe([&](int level) { asked.push_back(level); });
    Drovmark::LevelCompleted(4, "4");  // unset (-1): never
    // The remote value is given as text and has to match the completed level's number. Of the
    // three calls that follow, 4 does not match, the failure of 5 is not a completion, and only
    // the completion of 5 asks.
    RemoteConfig::GetInstance().SetValues({{"kelvash_rate_us_show_on_level_completed", "5"}});
    Drovmark::LevelCompleted(4, "4");
    Drovmark::LevelFailed(5, "5");
    Drovmark::LevelCompleted(5, "5");
    EXPECT_EQ(asked, std::vector<int>{5});
}

TEST_F(DrovmarkTest, TransactionsAreRecordedAndToldToThePublishingAdapter) {
    std::vector<TransactionData> recorded;
    auto token = Drovmark::onTransactionRecorded.Subscribe([&](const TransactionData& t) { recorded.push_back(t); });
    // A spending: the amount is negative and the final amount is what the caller says remains.
    // Both are expected back just as passed.
    Drovmark::Transaction("coin", 9, -30, 70, "shop_item");
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].type, "coin");
    EXPECT_EQ(recorded[0].level, 9);
    EXPECT_EQ(recorded[0].amount, -30);
    EXPECT_EQ(recorded[0].final_amount, 70);
    EXPECT_EQ(recorded[0].source, "shop_item");
    EXPECT_EQ(recorded[0].user_id, core->userId);
    EXPECT_EQ(adapter->transactions, std::vector<std::string>{"coin/9/-30/70/shop_item"});
}

TEST_F(DrovmarkTest, PlacementEventsCarryTheirParameters) {
    // No level is started here, so level 8 and its id can only come from this record.
    LevelRecord level{8, "lvl-8", 0};
    Drovmark::InterstitialEvent("ad_placement_interstitial_ad_closed", level, "level_end", "uuid-1", 2, "max");
    Drovmark::RewardedEvent("ad_placement_rewarded_ad_skipped", level, "shop", "uuid-2", 0, "max", "hooks",
                            "BuyHook");
    ASSERT_EQ(events.size(), 2u);
    const EventData& inter = events[0];
    EXPECT_EQ(inter.type, "ad_placement_interstitial_ad_closed");
    EXPECT_EQ(inter.level, 8);
    EXPECT_EQ(inter.level_id, "lvl-8");
    EXPECT_EQ(inter.key_string[0] + "=" + inter.value_string[0], "ad_placement_source=level_end");
    // The mediation name and the ad's id share one slot, joined by an underscore: "max" and
    // "uuid-1" give "max_uuid-1".
    EXPECT_EQ(inter.key_string[1] + "=" + inter.value_string[1], "mediation_info=max_uuid-1");
    EXPECT_EQ(inter.key_string[2], "");
    EXPECT_EQ(inter.key_int[0] + "=" + std::to_string(inter.value_int[0]), "result=2");
    const EventData& rewarded = events[1];
    // A rewarded placement puts its category and item in string slots 2 and 3, the first of which
    // the interstitial event above leaves empty.
    EXPECT_EQ(rewarded.key_string[2] + "=" + rewarded.value_string[2], "ad_placement_category=hooks");
    EXPECT_EQ(rewarded.key_string[3] + "=" + rewarded.value_string[3], "ad_placement_item=BuyHook");
}

TEST_F(DrovmarkTest, AdEventKeepsItsLevelTime) {
    // No level has started, so 1234 can only be the time passed in. A null parameter pointer is
    // allowed.
    Drovmark::AdEvent("AdEvent_impression", -1, "", 1234, nullptr);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].level, -1);
    EXPECT_EQ(events[0].level_time, 1234);
    EXPECT_TRUE(AnyLogContains("<AD> Event: AdEvent_impression, Level: -1"));
}

TEST_F(DrovmarkTest, AdEventV2IsRecordedOnlyWhenTheAdConfigAsksForCallbackLogs) {
    const std::string json = R"({"adUnitId":"u1","cycleId":3})";
    struct Case {
        const char* name;
        // Three states are needed: a missing configuration must act like one with the logs
        // switched off.
        std::optional<bool> callbackLogs;  // none: no ad configuration at all
        bool recorded;
    };
    for (const Case& c : {Case{"no ad config", std::nullopt, false}, Case{"logs off", false, false},
                          Case{"logs on", true, true}}) {
        SCOPED_TRACE(c.name);
        events.clear();
        logs.clear();
        // Dropped first in each round, so that no case inherits the configuration of the one
        // before.
        core->openResponse.ad_config.reset();
        if (c.callbackLogs) {
            core->openResponse.ad_config.emplace();
            core->openResponse.ad_config->ad_callback_logs = *c.callbackLogs;
        }
        Drovmark::AdEventV2("OnInterstitialLoadedEvent", json);
        // Checked ahead of the skip below, because the log line is expected in all three cases;
        // the setting decides only whether an event is recorded.
        EXPECT_TRUE(Logged("<AD> Event: OnInterstitialLoadedEvent JSON: " + json));
        ASSERT_EQ(events.size(), c.recorded ? 1u : 0u);
        if (!c.recorded) continue;
        EXPECT_EQ(events[0].type, "AdEvent_OnInterstitialLoadedEvent");
        EXPECT_EQ(events[0].level, -1);
        EXPECT_EQ(events[0].level_time, 0);
        // The JSON travels whole as custom data and is not split into parameter slots, so the
        // first key stays empty.
        EXPECT_EQ(events[0].custom_data, json);
        EXPECT_EQ(events[0].key_string[0], "");
    }
}

// The static call shows nothing itself; it raises one request on the core's event for a listener
// to act on.
TEST_F(DrovmarkTest, ShowSettingsViewAsksTheScreenLayer) {
    int asked = 0;
    auto token = DrovmarkCore::onSettingsViewRequested.Subscribe([&] { ++asked; });
    Drovmark::ShowSettingsView();
    EXPECT_EQ(asked, 1);
}

}  // namespace

TEST_F(DrovmarkTest, TheSoundResetAfterAnAdHandsEverySoundingSourceToTheBackEndAgainOnlyWithTheFix) {
    auto& backend = engine::RecordingAudioBackend::Default();
    auto* source = world->CreateGameObject("music")->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::Register("test.reset_loop", 1.f);
    // The clip lasts 1 s and each round runs for more than 3 s, so without looping the source
    // would have stopped by itself before the checks.
    source->loop = true;
    for (bool fix : {false, true}) {
        SCOPED_TRACE(fix);
        core->isSoundFixEnabled = fix;
        source->Play();
        // Cleared after Play(), so that the start of the sound itself is not counted as a reset.
        backend.Clear();
        Drovmark::ResetSoundWithDelay();
        // 29 steps of 0.1 s reach about 2.9 s, just short of the delay. Three more reach about 3.2
        // s, which leaves room for rounding in the summed steps.
        for (int i = 0; i < 29; ++i) world->Step(0.1f);
        EXPECT_TRUE(backend.plays().empty()) << "not before 3 s";
        for (int i = 0; i < 3; ++i) world->Step(0.1f);
        // With the flag on, the one sounding source is handed over exactly once; with it off, not
        // at all. It counts as playing either way.
        EXPECT_EQ(backend.plays().size(), fix ? 1u : 0u);
        EXPECT_TRUE(source->isPlaying());
    }
}

// Offline, a record with no listener is not built; it still takes its place in the event
// order, asks for the lifetime value, logs its line and its unsent request, and a transaction
// still reaches the publishing adapter.
class DrovmarkUnreadRecordTest : public SdkTest {};

TEST_F(DrovmarkUnreadRecordTest, ARecordNobodyReadsKeepsEverythingElseItDoes) {
    DrovmarkCore* core = StartCore();
    auto adapter = std::make_shared<RecordingAdapter>();
    core->AddAdapters(adapter);
    // Shared: the provider outlives the test until the next one's set-up clears it.
    auto ltvAsked = std::make_shared<int>(0);
    // The lambda holds its own share of the counter, so the number stays valid after this test's
    // variable is gone. The first ask returns 1, the second 2, which makes each value show how
    // many asks came before it.
    Drovmark::SetLtvProvider([ltvAsked] { return static_cast<float>(++*ltvAsked); });
    std::vector<int> orders;
    std::vector<float> ltvs;
    auto listen = [&] {
        return Drovmark::onEventRecorded.Subscribe([&](const EventData& e) {
            orders.push_back(e.order);
            ltvs.push_back(e.ltv);
        });
    };
    const struct {
        char call;  // E event, T transaction
        bool listened;
    } steps[] = {{'E', true}, {'E', false}, {'T', false}, {'E', false}, {'E', true}, {'T', false}, {'E', true}};
    for (const auto& step : steps) {
        // The token lives for one round of the loop, so listening ends before the next step. An
        // empty token means nobody listens in that round.
        engine::EventToken token = step.listened ? listen() : engine::EventToken();
        if (step.call == 'E')
            Drovmark::Event("step", 3);
        else
            Drovmark::Transaction("cash", 3, 5, 10, "Sell");
    }
    // Every record took an order, listened or not; every event asked for its lifetime value.
    EXPECT_EQ(orders, (std::vector<int>{orders.at(0), orders[0] + 4, orders[0] + 6}));
    // Transactions don't ask for the value. The events ask 1, 2, 3, 4, 5 in turn, and the listened
    // ones are the first, fourth and fifth.
    EXPECT_EQ(ltvs, (std::vector<float>{1.f, 4.f, 5.f}));
    EXPECT_EQ(*ltvAsked, 5);
    EXPECT_EQ(adapter->transactions, (std::vector<std::string>(2, "cash/3/5/10/Sell")));
    int eventLines = 0, transactionLines = 0, unsentEvents = 0, unsentTransactions = 0;
    for (const auto& l : logs) {
        // Each comparison adds 1 or 0. The whole message must match, including the space left at
        // the end when there are no parameters.
        eventLines += l.message == "<EVENT> Event: step, Level: 3, Parameters: ";
        transactionLines += l.message == "<TRANSACTION> Transaction: cash, Level: 3, Amount: 5, Final amount: 10, "
                                         "Source: Sell";
        unsentEvents += l.message == "<REQUEST> Offline, not sent: /v3/event";
        unsentTransactions += l.message == "<REQUEST> Offline, not sent: /v3/transaction";
    }
    // Five events and two transactions were made, and each must log both its own line and its
    // unsent request, with or without a listener.
    EXPECT_EQ(eventLines, 5);
    EXPECT_EQ(transactionLines, 2);
    EXPECT_EQ(unsentEvents, 5);
    EXPECT_EQ(unsentTransactions, 2);
    Drovmark::SetLtvProvider(nullptr);
}
