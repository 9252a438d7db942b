// The daily gift under the runner: a player past the first level gets the first gift at the
// next start and claims it through the screen's button; another start that day offers
// nothing, and a start the next day (--clock-offset 1d) offers and pays the second gift; the
// autoplayer claims the third on the day after.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/run_test_support.h"

namespace {

class DailyRewardRunTest : public run_test::RunTest {
protected:
    DailyRewardRunTest() : RunTest("throwline_daily") {}

    void SetUp() override {
        RunTest::SetUp();
        std::ofstream(dir / "remote.json") << nlohmann::json{
            {"daily_reward_mode_v0", 1},
            {"daily_reward_list_v0",
             R"({"dailyRewardList":[{"itemType":3,"amount":250,"description":"_FT_"},)"
             R"({"itemType":3,"amount":400,"description":"_FT_"},{"itemType":1,"amount":1,"description":""}]})"}};
        // The game scene is up after the loader's 2.5 s; the gift screen has faded in by then.
        std::ofstream(dir / "claim.txt") << "@260 click DailyRewardClaimButton\n";
    }
    nlohmann::json Play(std::vector<std::string> extra) {
        std::vector<std::string> args{"--headless", "--dump-state", "--data-dir", (dir / "data").string(),
                                      "--remote-config", (dir / "remote.json").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunAutoplay(args, true);
    }
    // A start that claims whatever gift the screen offers.
    nlohmann::json Start(std::vector<std::string> extra = {}) {
        extra.insert(extra.end(), {"--frames", "520", "--script", (dir / "claim.txt").string()});
        return Play(extra);
    }
    static bool Showed(const nlohmann::json& dump, const std::string& screen) {
        for (const auto& entry : dump["screenLog"])
            if (entry["screen"] == screen) return true;
        return false;
    }
};

TEST_F(DailyRewardRunTest, TheFirstGiftAfterTheFirstLevelAndTheNextOneTheNextDay) {
    const auto first = Play({"--autoplay", "--autoplay-levels", "2"});
    EXPECT_EQ(first["dailyReward"]["active"], false) << "nothing on the first level";
    EXPECT_FALSE(Showed(first, "DailyRewardUIController"));

    const auto day1 = Start();
    ASSERT_GE(day1["level"].get<int>(), 2);
    EXPECT_TRUE(day1["scriptErrors"].empty()) << day1["scriptErrors"].dump();
    EXPECT_TRUE(Showed(day1, "DailyRewardUIController"));
    EXPECT_EQ(day1["dailyReward"]["claims"],
              nlohmann::json::parse(R"([{"day":1,"reward":"Money","amount":250.0}])"));
    EXPECT_EQ(day1["dailyReward"]["giftLevel"], 1);
    EXPECT_EQ(day1["money"].get<int>(), first["money"].get<int>() + 250);
    EXPECT_EQ(day1["shownMoney"], day1["money"]) << "the fly-in has landed";

    const auto again = Start();
    EXPECT_FALSE(Showed(again, "DailyRewardUIController")) << "one gift a day";
    EXPECT_TRUE(again["dailyReward"]["claims"].empty());
    EXPECT_EQ(again["money"], day1["money"]);

    const auto day2 = Start({"--clock-offset", "1d"});
    EXPECT_TRUE(Showed(day2, "DailyRewardUIController"));
    EXPECT_EQ(day2["dailyReward"]["claims"],
              nlohmann::json::parse(R"([{"day":2,"reward":"Money","amount":400.0}])"));
    EXPECT_EQ(day2["dailyReward"]["giftLevel"], 2);
    EXPECT_NE(day2["dailyReward"]["lastEntranceDay"], day1["dailyReward"]["lastEntranceDay"]);
    EXPECT_EQ(day2["money"].get<int>(), day1["money"].get<int>() + 400);

    // The autoplayer claims the gift itself, so a long autoplay is never held by the screen.
    const auto day3 = Play({"--autoplay", "--frames", "520", "--clock-offset", "2d"});
    EXPECT_EQ(day3["dailyReward"]["claims"], nlohmann::json::parse(R"([{"day":3,"reward":"Hook","amount":1.0}])"));
    for (const auto& screen : day3["screensShown"]) EXPECT_NE(screen, "DailyRewardUIController");
}

}  // namespace
