// The race under the runner: an autoplay accepts the race offered at its level and wins
// levels in it; the game is closed, and started again with the clock moved past the
// deadline, where the result screen's button pays the first place's prize.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/run_test_support.h"
#include "foundation/remote_config_utility.h"

namespace {

class RaceRunTest : public run_test::RunTest {
protected:
    RaceRunTest() : RunTest("throwline_race") {}

    // A run on this test's data folder and remote values.
    std::vector<std::string> Options(std::vector<std::string> extra, bool dailyGifts = false) {
        run_test::TutorialSeen(dir / "data");
        std::vector<std::string> args{"--headless", "--seed", "5", "--dump-state", "--data-dir", (dir / "data").string(),
                                      "--remote-config", Remote(dailyGifts)};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    // A race offered from level 2, three won levels long, an hour to run; bots that never win
    // and fall far back for any time away, so the player comes first.
    std::string Remote(bool dailyGifts = false) {
        const std::string v = "_v" + RemoteConfigUtility::GetApplicationVersion();
        const nlohmann::json race = {{"OfferFirstLevel", 2},    {"OfferLevelPeriod", 3},  {"OfferRejectLevelPeriod", 3},
                                     {"RaceDurationInSec", 3600}, {"RaceLevelCount", 3},  {"FirsPlaceReward", 900},
                                     {"SecondPlaceReward", 400},  {"ThirdPlaceReward", 200}};
        const nlohmann::json profile = {{"multipleLevelAmount", 0},
                                        {"timeBasedOffset", 50},
                                        {"multipleLevelProbability", 0},
                                        {"levelSuccessProbability", 0},
                                        {"levelFailProbability", 0}};
        const nlohmann::json bots = {{"botDecisionSerializableArray", {profile, profile, profile, profile}}};
        const auto path = (dir / "remote.json").string();
        nlohmann::json remote{{"race_data" + v, race.dump()}, {"bot_decisions" + v, bots.dump()}};
        if (dailyGifts) {
            remote["daily_reward_mode" + v] = 1;
            remote["daily_reward_list" + v] =
                R"({"dailyRewardList":[{"itemType":3,"amount":250,"description":"_FT_"},)"
                R"({"itemType":3,"amount":400,"description":"_FT_"}]})";
        }
        std::ofstream(path) << remote.dump();
        return path;
    }
};

TEST_F(RaceRunTest, AnAcceptedRaceWonInPlayIsCollectedAfterItsDeadlinePassedWhileClosed) {
    const auto played = RunAutoplay(Options({"--autoplay", "--autoplay-levels", "3", "--frames", "60000"}), true);
    ASSERT_TRUE(played.contains("race"));
    const auto& before = played["race"];
    EXPECT_EQ(before["inRace"], true);
    EXPECT_EQ(before["finished"], false);
    EXPECT_EQ(before["playedLevelCount"], 2) << "levels 2 and 3 were won in the race";
    EXPECT_NE(before["endDate"], "");
    ASSERT_EQ(before["bots"].size(), 4u);
    for (const auto& bot : before["bots"]) EXPECT_EQ(bot["level"], 0);
    EXPECT_TRUE(before["result"].is_null());

    const auto script = dir / "collect.script";
    // The game scene comes after the loader's 2.5 s; the result shows on its first frame.
    std::ofstream(script) << "@300 click RaceEndButton\n@330 quit\n";
    const auto collected = RunGame(Options({"--clock-offset", "2h", "--script", script.string()}));
    EXPECT_EQ(collected["scriptErrors"], nlohmann::json::array());
    const auto& after = collected["race"];
    EXPECT_EQ(after["inRace"], false);
    EXPECT_EQ(after["finished"], false);
    EXPECT_EQ(after["playedLevelCount"], 0);
    EXPECT_EQ(after["endDate"], "");
    for (const auto& bot : after["bots"]) EXPECT_LT(bot["level"].get<int>(), 0) << "caught up for the two hours away";
    EXPECT_EQ(after["result"], (nlohmann::json{{"place", 1}, {"reward", 900}, {"collected", true}}));
    EXPECT_EQ(collected["money"].get<int>(), played["money"].get<int>() + 900);
}

// The next day's start shows the day's gift over the result of the race that ended meanwhile:
// the player claims the gift, then collects the result and plays on (pressing the result's
// button under the gift held the run there for good).
TEST_F(RaceRunTest, TheDaysGiftOverTheRaceResultIsClaimedThenTheResultIsCollected) {
    const auto played = RunAutoplay(Options({"--autoplay", "--autoplay-levels", "3", "--frames", "60000"}, true), true);
    ASSERT_EQ(played["race"]["inRace"], true);
    const auto next = RunAutoplay(
        Options({"--clock-offset", "1d", "--autoplay", "--autoplay-levels", "1", "--frames", "20000"}, true), true);
    ASSERT_TRUE(next.contains("autoplay"));
    EXPECT_EQ(next["dailyReward"]["claims"].size(), 1u) << next["dailyReward"].dump();
    // The bots' catch-up counts the whole day away, so the place is theirs to decide.
    ASSERT_TRUE(next["race"]["result"].is_object()) << next["race"].dump();
    EXPECT_EQ(next["race"]["result"]["collected"], true);
    ASSERT_FALSE(next["autoplay"]["levels"].empty());
    EXPECT_EQ(next["autoplay"]["levels"][0]["result"], "won") << next["autoplay"]["levels"].dump();
}

}  // namespace
