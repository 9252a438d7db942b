// The ad kit under the runner: a fresh player's headless run starts mediation on the
// stand-in network and asks for the first interstitial and rewarded ads 1 s and 2 s after
// the network is ready, and for the banner, as the state dump shows.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/run_test_support.h"

namespace {

class AdsRunTest : public run_test::RunTest {
protected:
    AdsRunTest() : RunTest("throwline_ads") {}
};

TEST_F(AdsRunTest, AFreshRunRequestsTheFirstAdsAtTheirTimes) {
    const auto dump = RunGame({"--headless", "--frames", "450", "--dump-state", "--data-dir", (dir / "data").string()});
    ASSERT_TRUE(dump.contains("ads"));
    const auto& ads = dump["ads"];
    EXPECT_EQ(ads["mediationReady"], true);
    EXPECT_EQ(ads["mode"], (nlohmann::json{{"interstitial", "standard"}, {"rewarded", "standard"}}));
    // The game's ad rules ask for the banner as soon as mediation is ready (BANNER_LOAD_ON_INIT);
    // the wrapper holds it until 2 s after.
    EXPECT_EQ(ads["requests"], (nlohmann::json::array({{{"format", "interstitial"}, {"unit", "standard"}, {"secondsAfterReady", 1.0}},
                                                      {{"format", "rewarded"}, {"unit", "standard"}, {"secondsAfterReady", 2.0}},
                                                      {{"format", "banner"}, {"unit", "banner"}, {"secondsAfterReady", 2.0}}})));
    // Both filled after the stand-in's 1.5 s.
    EXPECT_EQ(ads["readyUnits"], (nlohmann::json::array({"interstitial:standard", "rewarded:standard"})));
    EXPECT_EQ(ads["locks"]["firstInterstitial"]["locked"], false);
    // The first banner waits 1200 s of play less the time already played.
    EXPECT_EQ(ads["locks"]["firstBanner"]["locked"], true);
    EXPECT_GT(ads["locks"]["firstBanner"]["remaining"].get<int>(), 1190);
}

// Both formats played through the stand-in network by script: shown, run to their close
// button and closed, refilled; a rewarded show with nothing ready fails at once.
TEST_F(AdsRunTest, TheStandInNetworkShowsAndClosesBothFormats) {
    const auto script = dir / "ads.script";
    std::ofstream(script) << "@460 show-ad interstitial\n"
                             "@780 click StandInAdCloseButton\n"
                             "@800 show-ad rewarded\n"
                             "@1120 click StandInAdCloseButton\n"
                             "@1150 show-ad rewarded\n";
    const auto dump = RunGame({"--headless", "--frames", "1300", "--dump-state", "--data-dir", (dir / "data").string(),
                               "--script", script.string()});
    EXPECT_EQ(dump["scriptErrors"], nlohmann::json::array());
    const auto& ads = dump["ads"];
    EXPECT_EQ(ads["unitEventCounts"], (nlohmann::json{{"interstitial closed", 1},
                                                       {"interstitial displayed", 1},
                                                       {"interstitial loaded", 2},
                                                       {"interstitial request", 2},
                                                       {"interstitial show", 1},
                                                       {"rewarded closed", 1},
                                                       {"rewarded displayed", 1},
                                                       {"rewarded loaded", 2},
                                                       {"rewarded request", 2},
                                                       {"rewarded result Failed", 1},
                                                       {"rewarded result Finished", 1},
                                                       {"rewarded reward", 1},
                                                       {"rewarded show", 1},
                                                       {"rewarded show failed", 1}}));
    std::vector<std::string> rewarded;
    for (const auto& e : ads["unitEvents"])
        if (e["format"] == "rewarded") rewarded.push_back(e["event"].get<std::string>());
    EXPECT_EQ(rewarded, (std::vector<std::string>{"request", "loaded", "show", "displayed", "reward", "closed", "request",
                                                  "result Finished", "show failed", "result Failed", "loaded"}));
    EXPECT_EQ(ads["readyUnits"], (nlohmann::json::array({"interstitial:standard", "rewarded:standard"})));
}

TEST_F(AdsRunTest, TheAdsKeyComesWithTheGameScene) {
    // The loader scene has no wrapper yet.
    const auto loader = RunGame({"--headless", "--frames", "100", "--dump-state", "--data-dir", (dir / "a").string()});
    EXPECT_FALSE(loader.contains("ads"));
}

}  // namespace
