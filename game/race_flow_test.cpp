// The race on the game's level road: won ordinary levels count and step the bots, lost ones
// step them and show the bar, and a challenge level does neither.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/flow_test_support.h"
#include "meta_features/race/race_top_bar_info_canvas_controller.h"

namespace {

using flow_test::FlowTest;
using flow_test::Shown;

class RaceFlowTest : public FlowTest {
protected:
    // Bots that move on every won and every lost level of the player, one level at a time.
    void StartRacing() {
        const nlohmann::json always = {{"multipleLevelAmount", 0},       {"timeBasedOffset", 0},
                                       {"multipleLevelProbability", 0.f}, {"levelSuccessProbability", 100.f},
                                       {"levelFailProbability", 100.f}};
        RemoteConfig::GetInstance().SetValues(
            {{"bot_decisions_v1.2.3", nlohmann::json{{"botDecisionSerializableArray", {always, always, always, always}}}.dump()}});
        StartGame();
        race->OnRaceOfferAccept();
        race->bots().SetDrawSource([] { return 0.f; });
    }
    int BotLevel() const { return race->GetBots()[0]->botLevel; }
};

TEST_F(RaceFlowTest, WonAndLostOrdinaryLevelsCountAndStepTheBots) {
    StartRacing();
    gm->SetStateThrowMode();
    gm->OnLevelCompleted(nullptr);
    EXPECT_EQ(race->GetPlayedLevelCount(), 1);
    EXPECT_EQ(BotLevel(), 1);

    Screen_<SuccessCanvasController>()->Claim();
    gm->SetStateThrowMode();
    gm->OnLevelFailed();
    EXPECT_EQ(race->GetPlayedLevelCount(), 1);
    EXPECT_EQ(BotLevel(), 2);
    Wait(0.4f);
    EXPECT_TRUE(Shown(Screen_<RaceTopBarInfoCanvasController>()));
}

TEST_F(RaceFlowTest, AChallengeLevelNeitherCountsNorStepsTheBotsButItsRestartShowsTheBar) {
    StartRacing();
    ChallengeManager::Instance()->SpawnChallengeLevel(7, 2);
    Screen_<RaceTopBarInfoCanvasController>()->HideInstant();
    gm->SetStateThrowMode();

    gm->OnLevelFailed();
    EXPECT_EQ(race->GetPlayedLevelCount(), 0);
    EXPECT_EQ(BotLevel(), 0);
    Wait(0.4f);
    EXPECT_TRUE(Shown(Screen_<RaceTopBarInfoCanvasController>())) << "the level start after it";

    gm->SetStateThrowMode();
    gm->OnLevelCompleted(nullptr);
    EXPECT_EQ(race->GetPlayedLevelCount(), 0);
    EXPECT_EQ(BotLevel(), 0);
}

}  // namespace
