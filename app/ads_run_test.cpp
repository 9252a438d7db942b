// The ad kit under the runner: a fresh player's headless run starts mediation on the
// stand-in network and asks for the first interstitial and rewarded ads 1 s and 2 s after
// the network is ready, and for the banner, as the state dump shows.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay.h"
#include "app/run_test_support.h"
#include "engine/state_dump.h"

namespace {

class AdsRunTest : public run_test::RunTest {
protected:
    AdsRunTest() : RunTest("throwline_ads") {}

    // A headless autoplay of `levels` won levels in a data folder of its own.
    nlohmann::json Autoplay(const std::string& name, int levels, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--headless", "--seed", "11", "--dump-state", "--data-dir", (dir / name).string(),
                                      "--autoplay", "--autoplay-levels", std::to_string(levels)};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunAutoplay(args);
    }
    std::string Remote(const nlohmann::json& values) {
        const auto path = (dir / "remote.json").string();
        std::ofstream(path) << values.dump();
        return path;
    }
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

// An interstitial at a level end (the next level's start) once the first-interstitial time
// is up, and none before; the autoplayer closes it and plays on.
TEST_F(AdsRunTest, AnInterstitialShowsAtALevelEndOnceItsGatesOpen) {
    const double firstSeconds = 15;
    const auto dump = Autoplay("inter", 4, {"--remote-config", Remote({{"first_interstitial_seconds", firstSeconds}})});
    const auto& chances = dump["adManager"]["interstitials"];
    ASSERT_GE(chances.size(), 4u) << chances.dump();
    int shown = 0;
    for (const auto& c : chances) {
        const bool open = c["seconds"].get<double>() > firstSeconds;
        if (!open) {
            EXPECT_FALSE(c["shown"].get<bool>()) << c.dump();
        }
        shown += c["shown"].get<bool>();
    }
    EXPECT_FALSE(chances[0]["shown"].get<bool>()) << "the first level starts before any gate opens";
    EXPECT_GE(shown, 1) << chances.dump();
    EXPECT_EQ(dump["adManager"]["interstitialsClosed"], shown);
    EXPECT_EQ(dump["adManager"]["allTimeFirstInterShowed"], true);
    EXPECT_EQ(dump["autoplay"]["levels"].back()["result"], "won");
}

// What each level-end claim paid: the balances the success screen came up with against the
// ones the next screen came up with (the claim pays before the fly-in starts).
std::vector<std::pair<int, int>> ClaimsPaid(const nlohmann::json& dump) {
    std::vector<std::pair<int, int>> paid;
    const auto& log = dump["screenLog"];
    for (size_t i = 0; i + 1 < log.size(); ++i) {
        if (log[i]["screen"] != "SuccessCanvasController") continue;
        paid.emplace_back(log[i + 1]["money"].get<int>() - log[i]["money"].get<int>(),
                          log[i + 1]["gold"].get<int>() - log[i]["gold"].get<int>());
    }
    return paid;
}

// The same seeded levels claimed plainly and through the success screen's rewarded button:
// each rewarded claim plays the stand-in network's rewarded ad and pays the bar's multiple.
TEST_F(AdsRunTest, ARewardedLevelEndClaimPaysTheMultipliedReward) {
    const auto plain = Autoplay("plain", 3);
    const auto rewarded = Autoplay("rewarded", 3, {"--autoplay-rewarded"});
    const auto plainPaid = ClaimsPaid(plain), rewardedPaid = ClaimsPaid(rewarded);
    ASSERT_EQ(plainPaid.size(), 2u) << plain["screenLog"].dump();
    ASSERT_EQ(rewardedPaid.size(), plainPaid.size()) << rewarded["screenLog"].dump();
    for (size_t i = 0; i < plainPaid.size(); ++i) {
        const auto [money, gold] = plainPaid[i];
        ASSERT_GT(money, 0);
        EXPECT_GE(rewardedPaid[i].first, 2 * money) << "claim " << i;
        EXPECT_GE(rewardedPaid[i].second, 2 * gold) << "claim " << i;
    }
    EXPECT_EQ(rewarded["autoplay"]["rewardedClaims"], 2);
    EXPECT_EQ(rewarded["adManager"]["rewardedClosed"], 2) << "one rewarded ad a claim";
    EXPECT_EQ(plain["adManager"]["rewardedClosed"], 0);
}

}  // namespace
