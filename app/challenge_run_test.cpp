// Challenges under the runner: a fresh player autoplays to the first challenge's unlock
// level, the alert comes a level before, the Challenge card opens the menu, the player takes
// the free card, wins the challenge with the careful play and claims it; the state dump shows
// the card completed, the gold it paid and the screens in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <fstream>

#include "app/autoplay.h"
#include "app/run_test_support.h"
#include "engine/prefs_store.h"
#include "engine/state_dump.h"
#include "foundation/vesk_game_manager.h"
#include "merge_board/incremental/incremental_manager.h"
#include "presentation/screens/intro_canvas_controller.h"

namespace {

class ChallengeRunTest : public run_test::RunTest {
protected:
    ChallengeRunTest() : RunTest("throwline_challenge") {}

    nlohmann::json Autoplay(int levels) {
        return RunAutoplay({"--headless", "--dump-state", "--data-dir", (dir / "data").string(), "--autoplay",
                            "--autoplay-challenges", "--autoplay-levels", std::to_string(levels)});
    }
    static std::vector<std::string> Screens(const nlohmann::json& dump) {
        std::vector<std::string> out;
        for (const auto& e : dump["screenLog"]) out.push_back(e["screen"]);
        return out;
    }
};

TEST_F(ChallengeRunTest, TheFirstChallengeUnlocksIsPlayedToAWinAndClaimed) {
    // Levels 1 to 4 bring the player to the first unlock level (5); the fifth win comes after
    // the challenge.
    const auto dump = Autoplay(5);
    ASSERT_TRUE(dump.contains("challenges"));
    const auto& c = dump["challenges"];
    const auto& first = c["cards"][0];
    ASSERT_EQ(first["unlockLevel"], 5) << "the built-in table";
    EXPECT_EQ(first["type"], "Completed");
    EXPECT_EQ(c["cards"][1]["type"], "Passive");
    EXPECT_EQ(c["running"], nullptr) << "back on the player's level";
    // The alert comes a level early; at the unlock level the Challenge card opens the menu on
    // its dismiss, and only a press of the top bar's button acknowledges the alert.
    EXPECT_GE(c["alertsRaised"].get<int>(), 1);
    EXPECT_EQ(c["alertShowed"], 0) << "the player never pressed the challenge button";
    const auto& seen = dump["tutorialPopUps"]["seen"];
    EXPECT_NE(std::find(seen.begin(), seen.end(), "Challenge"), seen.end()) << seen.dump();
    EXPECT_EQ(dump["autoplay"]["challengesEntered"], 1);
    ASSERT_EQ(c["paid"].size(), 1u);
    EXPECT_EQ(c["paid"][0]["order"], 1);
    EXPECT_EQ(c["paid"][0]["gold"], first["reward"]);

    const auto screens = Screens(dump);
    const auto at = [&](const std::string& name) { return std::find(screens.begin(), screens.end(), name) - screens.begin(); };
    ASSERT_LT(at("ChallengeSuccessCanvas"), static_cast<long>(screens.size()));
    EXPECT_LT(at("TutorialPopUpCanvasController"), at("ChallengeMenuCanvasController"));
    EXPECT_LT(at("ChallengeMenuCanvasController"), at("ChallengeExitButton"));
    EXPECT_LT(at("ChallengeExitButton"), at("ChallengeSuccessCanvas"));
    // The claim's gold is in the balance logged with the next screen.
    const auto& log = dump["screenLog"];
    const size_t won = static_cast<size_t>(at("ChallengeSuccessCanvas"));
    ASSERT_LT(won + 1, log.size());
    EXPECT_EQ(log[won + 1]["gold"].get<int>() - log[won]["gold"].get<int>(), first["reward"].get<int>());
    EXPECT_EQ(dump["level"], 5) << "the challenge leaves the player's level as it was";
}

// A returning player at the first challenge's level, with the day's gift on the screen over
// the challenge button; the challenge card's dismissal opens the menu under the gift. The
// player claims the gift first, then plays the challenge from the menu once it takes presses
// (pressing the button or the menu's buttons under the gift, or the menu's while it faded in,
// held the run there for good).
TEST_F(ChallengeRunTest, TheDaysGiftOverTheChallengeButtonIsClaimedThenTheChallengeIsPlayed) {
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    {
        engine::PrefsStore store;
        ASSERT_TRUE(store.Open((data / "prefs.sqlite3").string()));
        store.SetInt(VeskGameManager::LevelSaveString, 4);
        store.SetInt(IntroCanvasController::Pref, 1);
        store.SetInt(IncrementalManager::IsFirstPref, 1);
        store.SetInt(TutorialController::HAS_TUTORIAL_SHOWN, 1);
        store.Close();
    }
    std::ofstream(dir / "remote.json") << nlohmann::json{
        {"daily_reward_mode_v0", 1},
        {"daily_reward_list_v0", R"({"dailyRewardList":[{"itemType":3,"amount":250,"description":"_FT_"}]})"}};
    const auto dump = RunAutoplay({"--headless", "--dump-state", "--data-dir", data.string(), "--remote-config",
                                   (dir / "remote.json").string(), "--autoplay", "--autoplay-challenges", "--frames",
                                   "1500"},
                                  true);
    ASSERT_EQ(dump["level"], 5);
    EXPECT_EQ(dump["dailyReward"]["claims"].size(), 1u) << dump["dailyReward"].dump();
    EXPECT_EQ(dump["autoplay"]["challengesEntered"], 1);
    const auto screens = Screens(dump);
    EXPECT_NE(std::find(screens.begin(), screens.end(), "ChallengeExitButton"), screens.end())
        << "the challenge level was played";
}

}  // namespace
