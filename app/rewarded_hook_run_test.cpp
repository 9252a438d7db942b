// The rewarded hook button under the runner: a player past the first-run tutorial presses
// it, watches the stand-in network's rewarded ad to its close button, and the offered hook,
// two levels above the bought one, lands on the board; the roll timer starts again from full.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/run_test_support.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class RewardedHookRunTest : public run_test::RunTest {
protected:
    RewardedHookRunTest() : RunTest("throwline_rewarded_hook") {}

    // Two rows of the same difference: with one taken out as the last roll, the other
    // remains, so every roll offers the bought level + 2.
    std::string Remote() const {
        const json table = {{"refreshTime", 30},
                            {"randomData", json::array({{{"levelDifference", 2}, {"probability", 50}},
                                                        {{"levelDifference", 2}, {"probability", 50}}})}};
        const fs::path path = dir / "remote.json";
        std::ofstream(path) << json{{"incremental_rewarded_data_v0.1.0", table.dump()}}.dump();
        return path.string();
    }
    json Run(int frames, const std::string& script) {
        const fs::path path = dir / "script.txt";
        std::ofstream(path) << script;
        return RunGame({"--headless", "--seed", "7", "--frames", std::to_string(frames), "--dump-state", "--data-dir",
                        (dir / "data").string(), "--script", path.string(), "--remote-config", Remote()});
    }
};

TEST_F(RewardedHookRunTest, AWatchedAdPutsTheOfferedHookOnTheBoard) {
    run_test::TutorialSeen(dir / "data");
    // The rewarded ad is filled by frame 450; the stand-in ad's close button shows after its
    // seconds.
    const json before = Run(500, "");
    ASSERT_EQ(before["rewardedHook"]["level"], 3) << before["rewardedHook"].dump();
    ASSERT_EQ(run_test::HooksOfLevel(before, 3).size(), 0u);
    fs::remove_all(dir / "data");
    run_test::TutorialSeen(dir / "data");

    const json dump = Run(900, "@500 click RewardedHookButton\n@830 click StandInAdCloseButton\n");
    ASSERT_EQ(dump["scriptErrors"], json::array());
    EXPECT_EQ(dump["ads"]["unitEventCounts"]["rewarded reward"], 1) << dump["ads"].dump();
    EXPECT_EQ(run_test::HooksOfLevel(dump, 3).size(), 1u) << dump["board"].dump();
    EXPECT_EQ(run_test::HooksOfLevel(dump, 1).size(), 1u) << "the first hook stays";
    const json& button = dump["rewardedHook"];
    EXPECT_EQ(button["level"], 3) << button.dump();
    EXPECT_EQ(button["difference"], 2);
    // 15 s in, the first roll's timer would be half gone; the reward re-armed it a second ago.
    EXPECT_GE(button["secondsLeft"].get<int>(), 28) << button.dump();
}

// The hook comes with the reward, not with the press: nothing yet while the ad plays.
TEST_F(RewardedHookRunTest, NoHookWhileTheAdStillPlays) {
    run_test::TutorialSeen(dir / "data");
    const json dump = Run(700, "@500 click RewardedHookButton\n");
    ASSERT_EQ(dump["scriptErrors"], json::array());
    EXPECT_EQ(run_test::HooksOfLevel(dump, 3).size(), 0u) << dump["board"].dump();
}

}  // namespace
