/*
 * Checks the countdown timer by itself, then the ad rules through a ready wrapper. The timer tests
 * drive ticks by hand or on real threads. The rule tests set remote values and core state before
 * they ask for the wrapper, because the rules are read as it starts, and then compare both the
 * answer and the analytics event that the check recorded. The table tests rebuild the whole
 * fixture for each row, so no rule state passes from one row to the next.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "foundation/sdk/level_monitor.h"
#include "monetization/ad_kit/ad_kit_test_support.h"
#include "monetization/ad_kit/countdown_timer.h"

namespace {

// A timer whose ticks the test plays.
struct ManualTimers {
    // Empty until the factory is called, so a test can tell from it whether the countdown asked
    // for a timer at all.
    std::function<bool()> tick;
    bool stopped = false;
    PeriodicTimerFactory Factory() {
        return [this](std::chrono::milliseconds, std::function<bool()> t) -> std::unique_ptr<IPeriodicTimer> {
            tick = std::move(t);
            struct Handle : IPeriodicTimer {
                // A bare pointer, as is the factory's captured this: the ManualTimers has to
                // outlive the countdown that uses it. The test declares it first, so it is
                // destroyed last.
                ManualTimers* owner;
                explicit Handle(ManualTimers* o) : owner(o) {}
                void Stop() override { owner->stopped = true; }
            };
            return std::make_unique<Handle>(this);
        };
    }
};

TEST(CountdownTimerTest, HoldsTheLockUntilTheTickAfterTheCountRanOut) {
    struct Case {
        int remaining;
        bool startsLocked;
        // One more than the count: a countdown of 1 goes to 0 on the first tick and unlocks on the
        // second.
        int ticksToUnlock;
    };
    // 300 s of delay with 100 000 ms already played leaves 200: the lock opens on tick 201.
    const Case cases[] = {{0, false, 0}, {-20, false, 0}, {1, true, 2}, {200, true, 201}};
    for (const auto& c : cases) {
        ManualTimers timers;
        CountdownTimer countdown;
        countdown.Start(c.remaining, timers.Factory());
        EXPECT_EQ(countdown.locked(), c.startsLocked) << c.remaining;
        EXPECT_EQ(bool(timers.tick), c.startsLocked) << "a timer only when there is something to count";
        int ticks = 0;
        // The bound of 1000 ends the loop if the lock never opens, so the test fails on the count
        // instead of hanging.
        while (timers.tick && countdown.locked() && ticks < 1000) {
            // Counted before the tick is played, so the tick that unlocks and returns false is
            // included.
            ++ticks;
            if (!timers.tick()) break;
        }
        EXPECT_EQ(ticks, c.ticksToUnlock) << c.remaining;
        EXPECT_FALSE(countdown.locked());
        EXPECT_FALSE(countdown.Tick());  // stopped: no more counting
    }
}

TEST(CountdownTimerTest, ThreadTimersEndByThemselvesOrOnStop) {
    std::atomic<int> count{0};
    // The callback returns false on its third run, which has to end the timer without a Stop.
    auto once = StartThreadTimer(std::chrono::milliseconds(2), [&] { return ++count < 3; });
    // Polls for up to about 2 s instead of sleeping a fixed time, so a slow machine has room and a
    // fast one moves on at once.
    for (int i = 0; i < 2000 && count < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Leaves time for several more 2 ms ticks; a timer that ignored the false would push the count
    // past 3.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(count.load(), 3);

    std::atomic<int> forever{0};
    // This callback keeps returning true, so only Stop can end the timer.
    auto timer = StartThreadTimer(std::chrono::milliseconds(1), [&] { return ++forever > 0; });
    for (int i = 0; i < 2000 && forever < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    timer->Stop();
    // Read after Stop has returned: the comparison below holds only if no tick can run from then
    // on.
    const int after = forever.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(forever.load(), after);

    // A countdown that goes while its thread ticks leaves nothing behind (checked under ASan).
    for (int i = 0; i < 20; ++i) {
        CountdownTimer countdown;
        // A count this long cannot run out before the scope closes, so the countdown is destroyed
        // with its timer still active.
        countdown.Start(1000, StartThreadTimer);
    }
}

class AdRulesTest : public AdKitTest {
protected:
    // Searches from the newest event back, so an earlier check's event of the same type is not
    // returned. The pointer leads into events; use it before anything more is recorded.
    const EventData* LastEvent(const std::string& type) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->type == type) return &*it;
        return nullptr;
    }
};

TEST_F(AdRulesTest, TheFirstDelayLocksForTheDelayLessTheTimeAlreadyPlayed) {
    // Set before the wrapper is made, because the time already played is subtracted once, when the
    // countdown starts: 300 s less 100 s leaves 200.
    core->timeSpend = 100000;
    RemoteConfig::GetInstance().SetValues({{"kelvash_ads_first_interstitial_delay", "300"}});
    auto* w = ReadyWrapper();
    EXPECT_TRUE(w->isInterstitialLocked());
    EXPECT_EQ(w->interstitialRemaining(), 200);
    // Brings the count to 0 with the lock still closed; it takes the following tick to open it.
    Seconds(200);
    EXPECT_TRUE(w->isInterstitialLocked());
    EXPECT_EQ(w->interstitialRemaining(), 0);
    // Slightly more than a second, so that the next tick is sure to fall within it.
    Seconds(1.05);
    EXPECT_FALSE(w->isInterstitialLocked());
    // The banner's default 1200 s still holds.
    EXPECT_TRUE(w->isBannerDelayLocked());
}

TEST_F(AdRulesTest, TimerThreadCountdownsEndWithTheWrapper) {
    QVAdvertisementManager::UseThreadTimers(true);
    // The default delay is 0, which would start no interstitial timer. The banner's default
    // already starts one.
    RemoteConfig::GetInstance().SetValues({{"kelvash_ads_first_interstitial_delay", "60"}});
    auto* w = ReadyWrapper();
    EXPECT_TRUE(w->isInterstitialLocked());
    EXPECT_TRUE(w->isBannerDelayLocked());
    // Both timer threads are joined as the wrapper goes; a tick after that would touch freed
    // memory (the sanitizer tree runs this too).
    world.reset();
    EXPECT_EQ(QVAdvertisementManager::StoredInstance(), nullptr);
    // The switch is static and does not go with the wrapper, so the test puts it back.
    QVAdvertisementManager::UseThreadTimers(false);
}

TEST_F(AdRulesTest, InterstitialRulesAnswerInTheirOrder) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> remote;
        int64_t installedHoursAgo;
        int level;
        std::optional<std::pair<double, int>> lastAd;  // seconds ago, level
        AdShowResult result;
        std::map<std::string, int> params;
    };
    const std::map<std::string, std::string> noAdFree{{"ad_free_days", "0"}};
    // Adds ad_free_days 0 to a row's values. With the default of 1, a fresh install would answer
    // AdFreePeriod before the later rules are reached. A value the row sets itself is kept, since
    // insert does not overwrite.
    auto with = [&](std::map<std::string, std::string> extra) {
        extra.insert(noAdFree.begin(), noAdFree.end());
        return extra;
    };
    const Case cases[] = {
        {"disabled comes first", {{"kelvash_interstitial_enabled", "false"}}, 0, 20, std::nullopt,
         AdShowResult::InterstitialDisabled, {{"kelvash_interstitial_enabled", 0}}},
        {"ad-free days; 36 hours is one day", {{"ad_free_days", "2"}}, 36, 20, std::nullopt, AdShowResult::AdFreePeriod,
         {{"days_since_install", 1}, {"ad_free_days", 2}}},
        {"first delay", with({{"kelvash_ads_first_interstitial_delay", "500"}}), 0, 20, std::nullopt,
         AdShowResult::FirstDelayLock, {}},
        {"level 15 with the defaults", noAdFree, 0, 15, std::nullopt, AdShowResult::LevelNotReached,
         {{"first_level_to_display", 15}}},
        {"level 16 after an ad at 15, interval passed", noAdFree, 0, 16, std::pair{61.0, 15},
         AdShowResult::LevelFrequency, {{"level_frequency", 2}, {"levels_since_last_ad", 1}}},
        {"level 16 after an ad at 15, within the interval", noAdFree, 0, 16, std::pair{30.0, 15},
         AdShowResult::TimerCooldown, {{"time_since_last_ad", 30}, {"display_interval", 60}}},
        {"level 17 after an ad at 15", noAdFree, 0, 17, std::pair{61.0, 15}, AdShowResult::Allowed, {}},
        {"both level rules off", with({{"kelvash_ads_interstitial_first_level_to_display", "-1"},
                                       {"kelvash_ads_interstitial_level_frequency", "-1"}}),
         0, 1, std::nullopt, AdShowResult::Allowed, {}},
        {"incremental before the first display time", with({{"kelvash_ads_display_logic", "incremental"},
                                                            {"kelvash_ads_interstitial_first_int_display_after_start", "500"}}),
         0, 1, std::nullopt, AdShowResult::TimerCooldown, {{"time_since_last_ad", -1}}},
        {"incremental after it: no level rules", with({{"kelvash_ads_display_logic", "incremental"}}), 0, 1,
         std::nullopt, AdShowResult::Allowed, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        RemoteConfig::GetInstance().SetValues(c.remote);
        // 36 hours give one full day since install, which is still below the 2 ad-free days of
        // that row.
        core->firstInstallTime = nowMs - c.installedHoursAgo * 3600 * 1000;
        auto* w = ReadyWrapper();
        // Passes the default 90 s that incremental logic waits for its first ad, but not the 500 s
        // which two rows set to stay locked.
        Seconds(100);
        LevelMonitor::GetInstance().StartLevel(c.level, "level");
        // Turns "seconds ago" into a time on the wrapper's clock. It comes after the wait, so the
        // 61 s and 30 s ages are exact at the check below.
        if (c.lastAd) w->SetLastInterstitialShown(Now() - c.lastAd->first, c.lastAd->second);
        EXPECT_EQ(w->ShouldShowInterstitial(), c.result);
        const EventData* e = LastEvent("ads_interstitial_rule_check");
        ASSERT_TRUE(e);
        EXPECT_EQ(e->level, c.level);
        EXPECT_EQ(TextParam(*e, "result"), AdShowResultName(c.result));
        EXPECT_EQ(IntParam(*e, "level"), c.level);
        EXPECT_EQ(IntParam(*e, "time_since_start"), int(Now()));
        for (auto& [key, value] : c.params) EXPECT_EQ(IntParam(*e, key), value) << key;
    }
}

TEST_F(AdRulesTest, BannerRulesAnswerInTheirOrder) {
    struct Case {
        std::map<std::string, std::string> remote;
        AdShowResult result;
        std::map<std::string, int> params;
    };
    // Each row lifts the refusal of the row before it by one more setting, so every step of the
    // order is seen in turn.
    const Case cases[] = {
        {{}, AdShowResult::BannerDisabled, {{"kelvash_banner_enabled", 0}}},
        {{{"kelvash_banner_enabled", "true"}}, AdShowResult::AdFreePeriod, {{"days_since_install", 0}, {"ad_free_days", 1}}},
        {{{"kelvash_banner_enabled", "true"}, {"ad_free_days", "0"}}, AdShowResult::BannerDelayLock,
         {{"banner_delay_remaining", 1200}}},
        {{{"kelvash_banner_enabled", "true"}, {"ad_free_days", "0"}, {"kelvash_ads_first_banner_delay", "0"}},
         AdShowResult::Allowed, {}},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        RemoteConfig::GetInstance().SetValues(c.remote);
        auto* w = ReadyWrapper();
        EXPECT_EQ(w->ShouldShowBanner(), c.result) << AdShowResultName(c.result);
        const EventData* e = LastEvent("ads_banner_rule_check");
        ASSERT_TRUE(e);
        EXPECT_EQ(e->level, -1);
        EXPECT_EQ(TextParam(*e, "result"), AdShowResultName(c.result));
        for (auto& [key, value] : c.params) EXPECT_EQ(IntParam(*e, key), value) << key;
    }
}

TEST_F(AdRulesTest, TheRatePromptStaysOff) {
    auto* w = ReadyWrapper();
    w->InitRateUs();
    EXPECT_TRUE(Logged("<RATE-US> Initializing RateUs functionality"));
    EXPECT_TRUE(Logged("<RATE-US> Rate Us disabled via remote config"));
    // Only events recorded from here on are looked at, so what the wrapper's start recorded does
    // not count.
    const size_t before = events.size();
    Drovmark::LevelCompleted(3, "3");
    Frames(1);
    // rfind at position 0 is a starts-with test; npos means that the type does not begin with
    // "RateUs".
    for (size_t i = before; i < events.size(); ++i) EXPECT_EQ(events[i].type.rfind("RateUs", 0), std::string::npos);
}

}  // namespace
