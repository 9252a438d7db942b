// The long autoplays of the built-in levels, in the optimised tree only: a hundred levels take
// tens of seconds there and many minutes under the sanitizers.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay_test_support.h"
#include "app/run_test_support.h"
#include "engine/testing/log_capture.h"

namespace {

using autoplay_test::Autoplay;

// The built-in settings: a hundred levels within the frame cap, the first ten at the first
// attempt, every level up to 50 within five.
TEST(AutoplayTest, CarefulPlayerReachesLevelHundredWinningTheFirstTenAtOnceAndTheFirstFiftyWithinFive) {
    const nlohmann::json played = Autoplay(100, 60 * 60 * 120, "throwline-autoplay-test");
    const auto& levels = played["levels"];
    ASSERT_GE(levels.size(), 100u) << played.dump();
    for (const auto& l : levels) {
        const int level = l["level"].get<int>();
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(l["result"], "won");
        if (level <= 10) {
            EXPECT_EQ(l["attempts"], 1);
        }
        if (level <= 50) {
            EXPECT_LE(l["attempts"].get<int>(), 5);
        }
    }
    EXPECT_EQ(levels.back()["level"], 100);
}

}  // namespace

namespace {

// Everything on, a hundred levels over five days (one run a day, --clock-offset): the
// rewarded claims on the placeholder network, the challenges as they unlock, the race, the
// shop row, the achievements, the interstitials and a daily gift each new day. Every level is
// won, the log holds no error a player would meet as a fault, and the figures are in the dump.
class EverythingOnLongRunTest : public run_test::RunTest {
protected:
    EverythingOnLongRunTest() : RunTest("throwline_everything_on") {}
};

TEST_F(EverythingOnLongRunTest, AHundredLevelsOverFiveDaysAreAllWonWithNoFaultInTheLog) {
    constexpr int kLevels = 100, kDays = 5;
    std::ofstream(dir / "remote.json") << nlohmann::json{
        {"daily_reward_mode_v0", 1},
        {"daily_reward_list_v0",
         R"({"dailyRewardList":[{"itemType":3,"amount":250,"description":"_FT_"},)"
         R"({"itemType":3,"amount":400,"description":"_FT_"},{"itemType":1,"amount":1,"description":""}]})"}};
    const std::filesystem::path data = run_test::FastTempRoot() / (dir.filename().string() + "_data");
    std::filesystem::remove_all(data);
    struct Cleanup {
        std::filesystem::path path;
        ~Cleanup() { std::filesystem::remove_all(path); }
    } cleanup{data};
    engine::testing::AllLogLines log;
    std::set<int> won;
    int dailyClaims = 0, challenges = 0, rewarded = 0, races = 0, achievements = 0, interstitials = 0, throws = 0;
    nlohmann::json last;
    for (int day = 0; day < kDays && static_cast<int>(won.size()) < kLevels; ++day) {
        // A day's run ends on a won level whose reward waits: the next day plays it again.
        const int wins = (kLevels - static_cast<int>(won.size()) + kDays - day - 1) / (kDays - day) + (day > 0 ? 1 : 0);
        last = RunAutoplay({"--headless", "--seed", "7", "--dump-state", "--data-dir", data.string(),
                            "--remote-config", (dir / "remote.json").string(), "--clock-offset", std::to_string(day) + "d",
                            "--autoplay", "--autoplay-rewarded", "--autoplay-challenges", "--autoplay-levels",
                            std::to_string(wins), "--frames", std::to_string(60 * 60 * 40)},
                           true);
        ASSERT_TRUE(last.contains("autoplay")) << "day " << day;
        for (const auto& l : last["autoplay"]["levels"]) {
            EXPECT_EQ(l["result"], "won") << "day " << day << ": " << l.dump();
            if (l["result"] == "won") won.insert(l["level"].get<int>());
        }
        dailyClaims += static_cast<int>(last["dailyReward"]["claims"].size());
        challenges += last["autoplay"]["challengesEntered"].get<int>();
        rewarded += last["autoplay"]["rewardedClaims"].get<int>();
        throws += last["autoplay"]["throws"].get<int>();
        races += last["race"]["result"].is_object() && last["race"]["result"]["collected"] == true ? 1 : 0;
        achievements += static_cast<int>(last["achievements"]["announced"].size());
        interstitials += last["adManager"]["interstitialsClosed"].get<int>();
    }
    for (int level = 1; level <= kLevels; ++level) EXPECT_TRUE(won.count(level)) << "level " << level << " not won";

    // An empty lane row is reported in the crash log's own form, by design; anything else
    // logged as an error or exception is a fault.
    std::vector<std::string> faults;
    for (const auto& e : log.entries)
        if ((e.type == engine::LogType::Error || e.type == engine::LogType::Exception) && e.message != "hitArray is NULL")
            faults.push_back(e.message);
    EXPECT_TRUE(faults.empty()) << faults.size() << " fault lines, the first: " << faults.front();

    EXPECT_EQ(dailyClaims, 3) << "a gift on each of the next three days, the list's three";
    EXPECT_GE(challenges, 3);
    EXPECT_GE(rewarded, kLevels - 10) << "nearly every level-end reward through the rewarded ad";
    EXPECT_GE(races, 1);
    EXPECT_GE(achievements, 1);
    EXPECT_GE(interstitials, 1);
    EXPECT_EQ(last["shop"]["active"], true);
    EXPECT_TRUE(last["scriptErrors"].empty());
    const std::string figures = "throws " + std::to_string(throws) + ", daily gifts " + std::to_string(dailyClaims) +
                                ", challenges " + std::to_string(challenges) + ", rewarded claims " +
                                std::to_string(rewarded) + ", races collected " + std::to_string(races) +
                                ", achievements " + std::to_string(achievements) + ", interstitials " +
                                std::to_string(interstitials) + ", money " + last["money"].dump() + ", gold " +
                                last["gold"].dump();
    RecordProperty("figures", figures);
    std::printf("%s\n", figures.c_str());
}

}  // namespace
