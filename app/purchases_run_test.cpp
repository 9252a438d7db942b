// Purchases under the runner: a scripted no-ads purchase on the stand-in store (its headless
// answer confirms) turns interstitials off for the rest of the run and for the next one,
// where the same run without it shows one at the second level's start.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay.h"
#include "app/run_test_support.h"
#include "engine/log.h"

namespace {

class PurchasesRunTest : public run_test::RunTest {
protected:
    PurchasesRunTest() : RunTest("throwline_purchases") {}

    void SetUp() override {
        RunTest::SetUp();
        // Interstitial gates open from the start, so only no-ads can keep one away.
        std::ofstream(dir / "remote.json") << R"({"first_interstitial_seconds": 0, "interstitial_frequency_seconds": 0})";
        // The game scene is up after the loader's 2.5 s.
        std::ofstream(dir / "buy.txt") << "@240 purchase no-ads\n";
    }
    nlohmann::json Play(const std::string& dataDir, int levels, bool buy) {
        std::vector<std::string> options{"--headless", "--autoplay", "--autoplay-levels", std::to_string(levels),
                                         "--remote-config", (dir / "remote.json").string(), "--dump-state",
                                         "--data-dir", (dir / dataDir).string()};
        if (buy) options.insert(options.end(), {"--script", (dir / "buy.txt").string()});
        return RunAutoplay(options, true);
    }
    static int Shown(const nlohmann::json& dump) {
        int shown = 0;
        for (const auto& chance : dump["adManager"]["interstitials"]) shown += chance["shown"].get<bool>();
        return shown;
    }
};

TEST_F(PurchasesRunTest, AfterTheNoAdsPurchaseNoInterstitialShowsAgainAlsoAfterARestart) {
    const auto without = Play("plain", 2, false);
    ASSERT_GE(Shown(without), 1) << without["adManager"].dump();

    const auto bought = Play("buyer", 2, true);
    EXPECT_TRUE(bought["scriptErrors"].empty()) << bought["scriptErrors"].dump();
    EXPECT_EQ(bought["purchases"]["purchased"], nlohmann::json::array({"com.vesk.throwline.noads"}));
    EXPECT_EQ(bought["purchases"]["products"][0]["owned"], true);
    EXPECT_EQ(bought["adManager"]["noAds"], true);
    EXPECT_EQ(bought["adManager"]["interstitials"].size(), without["adManager"]["interstitials"].size())
        << "the same chances came";
    EXPECT_EQ(Shown(bought), 0);

    const auto restarted = Play("buyer", 2, false);
    EXPECT_GT(restarted["level"].get<int>(), bought["level"].get<int>()) << "the next run goes on from the first";
    EXPECT_EQ(restarted["adManager"]["noAds"], true);
    EXPECT_EQ(restarted["purchases"]["products"][0]["owned"], true);
    EXPECT_GE(restarted["adManager"]["interstitials"].size(), 1u);
    EXPECT_EQ(Shown(restarted), 0);
}

}  // namespace
