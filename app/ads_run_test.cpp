// The ad kit under the runner: a fresh player's headless run starts mediation on the
// stand-in network and asks for the first interstitial and rewarded ads 1 s and 2 s after
// the network is ready, as the state dump shows.
#include <gtest/gtest.h>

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
    EXPECT_EQ(ads["requests"], (nlohmann::json::array({{{"format", "interstitial"}, {"unit", "standard"}, {"secondsAfterReady", 1.0}},
                                                      {{"format", "rewarded"}, {"unit", "standard"}, {"secondsAfterReady", 2.0}}})));
    // Both filled after the stand-in's 1.5 s.
    EXPECT_EQ(ads["readyUnits"], (nlohmann::json::array({"interstitial:standard", "rewarded:standard"})));
    EXPECT_EQ(ads["locks"]["firstInterstitial"]["locked"], false);
    // The first banner waits 1200 s of play less the time already played.
    EXPECT_EQ(ads["locks"]["firstBanner"]["locked"], true);
    EXPECT_GT(ads["locks"]["firstBanner"]["remaining"].get<int>(), 1190);
}

TEST_F(AdsRunTest, TheAdsKeyComesWithTheGameScene) {
    // The loader scene has no wrapper yet.
    const auto loader = RunGame({"--headless", "--frames", "100", "--dump-state", "--data-dir", (dir / "a").string()});
    EXPECT_FALSE(loader.contains("ads"));
}

}  // namespace
