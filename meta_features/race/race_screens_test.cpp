/*
 * Checks what the race screens show, in two groups. The plain tests call the static text and
 * position functions with tables of inputs. The fixture tests start a real race to 20 levels, set
 * the player's and bots' levels directly, show the bar again, and read back its bubbles, the
 * standings cards or the end screen. Time moves in two ways: AdvanceClock shifts the race's clock,
 * while Wait lets fades, glides and the bar's own refresh run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rect_transform.h"
#include "meta_features/race/race_test_support.h"
#include "meta_features/race/time_component.h"

namespace {

using race_test::RaceTest;

// Units that are zero are left out, so a day and five minutes skips the hours, and "2 h " keeps
// its trailing space. Parts of a minute are dropped: 3599 seconds read "59 m". A negative rest
// reads as zero.
TEST(RaceTimeTextTest, TheBarShowsDaysHoursAndMinutesOrSecondsUnderAMinute) {
    struct Case {
        int seconds;
        const char* text;
    };
    const Case cases[] = {{86400 + 5 * 60, "1 d 5 m"}, {45, "45 sec"},         {0, "0 sec"},
                          {-5, "0 sec"},               {2 * 3600, "2 h "},     {3 * 86400 + 3600 + 60, "3 d 1 h 1 m"},
                          {59 * 60 + 59, "59 m"},      {60, "1 m"}};
    for (const Case& c : cases) EXPECT_EQ(RaceTopBarInfoCanvasController::TimeText(c.seconds), c.text) << c.seconds;
}

// Unlike the bar's text, the smaller unit stays even at zero, as in "2h 0m". 90000 seconds are one
// day and one hour; anything under a minute reads "0m".
TEST(RaceTimeTextTest, TheOfferShowsTheRaceLengthInItsTwoLargestUnits) {
    struct Case {
        int seconds;
        const char* text;
    };
    const Case cases[] = {{90000, "1d 1h"}, {7200, "2h 0m"}, {1800, "30m"}, {86400, "1d 0h"}, {59, "0m"}};
    for (const Case& c : cases) EXPECT_EQ(TimeComponent::DurationText(c.seconds), c.text) << c.seconds;
}

TEST(RaceResultTextTest, EveryPlaceReadsTheSameSuffixAndOnlyTheFirstThreeCollect) {
    struct Case {
        int place;
        const char* result;
        const char* button;
    };
    const Case cases[] = {{1, "You came in 1th place", "Collect"},
                          {2, "You came in 2th place", "Collect"},
                          {3, "You came in 3th place", "Collect"},
                          {4, "You came in 4th place", "Next Time"},
                          {5, "You came in 5th place", "Next Time"}};
    for (const Case& c : cases) {
        EXPECT_EQ(RaceEndUi::ResultText(c.place), c.result);
        EXPECT_EQ(RaceEndUi::ButtonText(c.place), c.button);
    }
}

// The share is level over target, held between 0 and 1, and each place ahead of the fifth adds 10
// to x alone. For 25 of 20 at index 0 the share is 1, so x is 300 + 40 = 340 and y stays 20. A
// target of 0 counts as no share instead of dividing by it.
TEST(RaceBubblePositionTest, ShareOfTheTargetAlongTheTrackAndTheLeaderFurthestOn) {
    const glm::vec2 start{-300.f, 0.f}, end{300.f, 20.f};
    struct Case {
        int level, target, index;
        glm::vec2 at;
    };
    const Case cases[] = {{10, 20, 4, {0.f, 10.f}},     // half-way, the fifth on its point
                          {25, 20, 0, {340.f, 20.f}},   // past the target: the end, the leader 40 on
                          {0, 20, 2, {-280.f, 0.f}},    // the start, third: 20 on
                          {-3, 20, 4, {-300.f, 0.f}},   // below 0 stays at the start
                          {5, 0, 1, {-270.f, 0.f}}};    // no target: the start
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.target) + " #" + std::to_string(c.index));
        const glm::vec2 p = RaceTopBarInfoCanvasController::BubblePosition(start, end, c.level, c.target, c.index);
        EXPECT_NEAR(p.x, c.at.x, 1e-4f);
        EXPECT_NEAR(p.y, c.at.y, 1e-4f);
    }
}

// Fixture with a race already running and its bar on screen; everyone starts at level 0.
class RaceBarTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        // Set before Build, so the race is set up with these values: 3600 seconds and a target of
        // 20, which the positions and fills below divide by.
        SetRaceData(5, 3, 6, 3600, 20);
        Build();
        StartRace(5);
    }
    // Names in place order.
    std::vector<std::string> Standings() const {
        // Names tell racers apart where levels tie, which levels alone could not.
        std::vector<std::string> out;
        for (const auto& b : bar->bubbles()) out.push_back(b->Name());
        return out;
    }
    std::string BotName(int slot) const { return race->GetBots()[static_cast<size_t>(slot)]->botName; }
};

// The offer's and the result's texts and buttons all sit inside their panels, a margin off
// the edge (a button's drop shadow goes below it).
TEST_F(RaceBarTest, TheOfferAndResultPartsStayInsideTheirPanels) {
    auto rectOf = [&](const std::string& name) {
        return world->FindByName(name, true)->GetComponent<engine::RectTransform>()->GetScreenRect();
    };
    struct Case {
        const char* panel;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"RaceStartPanel",
         {"RaceStartTitle", "RaceStartLevelText", "RaceStartRewardText", "RaceStartTimeText", "RaceGoButton",
          "RaceNoThanksButton"}},
        {"RaceEndPanel", {"RaceEndTitle", "RaceEndResultText", "RaceEndRewardText", "RaceEndButton"}},
    };
    for (const Case& c : cases) {
        const engine::Rect panel = rectOf(c.panel);
        // One percent of the panel's height, so 8 for a panel 800 high. It is asked for only at
        // the low y edge, where the shadow falls; the other three edges may be touched.
        const float margin = panel.height * 0.01f;
        for (const std::string& part : c.parts) {
            const engine::Rect r = rectOf(part);
            EXPECT_TRUE(r.x >= panel.x && r.max().x <= panel.max().x && r.y >= panel.y + margin &&
                        r.max().y <= panel.max().y)
                << part << " leaves " << c.panel;
        }
    }
}

// All five stand at level 0, so only the starting order decides. Number and sprite follow the
// place, not the racer.
TEST_F(RaceBarTest, AtTheStartThePlayerIsFifthBehindTheBotsInSlotOrder) {
    ASSERT_TRUE(Shown(bar));
    EXPECT_EQ(Standings(), (std::vector<std::string>{BotName(0), BotName(1), BotName(2), BotName(3), "You"}));
    for (size_t k = 0; k < bar->bubbles().size(); ++k) {
        EXPECT_EQ(bar->bubbles()[k]->m_bubbleText->text(), std::to_string(k + 1));
        EXPECT_EQ(bar->bubbles()[k]->m_bubbleBg->sprite(), "race_bubble_" + std::to_string(k + 1));
    }
    EXPECT_EQ(bar->GetPlayerPlacement(), 5);
    EXPECT_TRUE(bar->bubbles()[4]->m_playerTag->activeSelf());
    EXPECT_FALSE(bar->bubbles()[0]->m_playerTag->activeSelf());
}

// Highest level first; a tie keeps the order the bubbles had, which puts the player behind
// the bots it ties with until it has been ahead of them.
TEST_F(RaceBarTest, StandingsSortByLevelAndKeepTheirOrderAtATie) {
    SetPlayed(3);
    // Slot 1 leads with 5. Slots 0 and 3 tie with the player at 3 and keep their earlier order
    // ahead of it, and slot 2 is last with 1.
    SetBotLevels({3, 5, 1, 3});
    bar->Show();
    EXPECT_EQ(Standings(), (std::vector<std::string>{BotName(1), BotName(0), BotName(3), "You", BotName(2)}));
    EXPECT_EQ(bar->GetPlayerPlacement(), 4);

    SetPlayed(6);
    // This Show matters: it puts the player first at 6 against 5, and that order is what the tie
    // below then keeps.
    bar->Show();
    EXPECT_EQ(bar->GetPlayerPlacement(), 1);
    SetBotLevels({6, 6, 1, 3});
    bar->Show();
    EXPECT_EQ(Standings(), (std::vector<std::string>{"You", BotName(1), BotName(0), BotName(3), BotName(2)}));
}

TEST_F(RaceBarTest, BubblesGlideToTheirPlacesAndTheTimeIsRefreshedEveryMinute) {
    SetPlayed(10);
    // Leaves 3539 seconds, 58 minutes and 59 seconds, which the bar cuts to "58 m".
    AdvanceClock(61);
    bar->Show();
    // Long enough for the glide to finish, so the bubble can be compared with its final position.
    Wait(0.6f);
    auto* player = bar->bubbles()[0]->GetComponent<engine::RectTransform>();
    const glm::vec2 expected =
        RaceTopBarInfoCanvasController::BubblePosition(bar->m_startPosition, bar->m_endPosition, 10, 20, 0);
    EXPECT_NEAR(player->anchoredPosition().x, expected.x, 1e-3f);
    EXPECT_EQ(bar->M_timeText->text(), "58 m");

    // The race's clock jumps past the deadline, but the label changes only once the bar has itself
    // been shown for a minute.
    AdvanceClock(3600);
    Wait(1.f);
    EXPECT_EQ(bar->M_timeText->text(), "58 m") << "not before the minute is up";
    Wait(60.f);
    EXPECT_EQ(bar->M_timeText->text(), "0 sec") << "past the deadline while the bar shows";
}

TEST_F(RaceBarTest, StandingsShowEveryRacerWithThePrizesOfTheFirstThreePlaces) {
    SetPlayed(4);
    SetBotLevels({8, 2, 1, 0});
    bar->Show();
    // Lets the bar fade in before its button is tapped.
    Wait(0.35f);
    Tap(bar->m_button->gameObject());
    ASSERT_TRUE(Shown(standings));
    EXPECT_TRUE(EventSent("race_results_shown"));
    const std::vector<std::string> money = {"+500", "+200", "+100", "-", "-"};
    // The player's 4 falls between the bots' 8 and 2, so it takes the second card and the second
    // prize. Each fill is level over 20, so the leader's is 0.4.
    const std::vector<int> levels = {8, 4, 2, 1, 0};
    for (size_t i = 0; i < 5; ++i) {
        auto* card = standings->m_raceInfoCards[i].get();
        SCOPED_TRACE(i);
        EXPECT_EQ(card->m_levelText->text(), std::to_string(levels[i]));
        EXPECT_EQ(card->m_moneyText->text(), money[i]);
        EXPECT_NEAR(card->m_fillImage->fillAmount(), levels[i] / 20.f, 1e-6f);
    }
    EXPECT_EQ(standings->m_raceInfoCards[1]->m_nameText->text(), "You");
    EXPECT_EQ(standings->M_timeText->text(), bar->M_timeText->text());
    Wait(0.4f);
    Tap(standings->m_button->gameObject());
    Wait(0.35f);
    EXPECT_FALSE(Shown(standings));
}

TEST_F(RaceBarTest, ALaterRaceBindsTheSameBubblesAgain) {
    // At the target, so the level start that follows ends the race and shows the result.
    SetPlayed(20);
    race->OnLevelStart();
    ASSERT_TRUE(Shown(end));
    Wait(0.35f);
    Tap(end->m_okayButton->gameObject());
    // A copy, so the bubbles of the first race can still be compared after the bar binds again.
    const auto first = bar->bubbles();

    SetLevel(8);
    race->OnRaceOfferAccept();
    EXPECT_EQ(bar->bubbles().size(), 5u);
    for (const auto& b : bar->bubbles())
        EXPECT_NE(std::find(first.begin(), first.end(), b), first.end()) << "made once per scene";
    // The player led the last race, and a tie keeps the old order, so being fifth again shows that
    // the order was rebuilt for the new race.
    EXPECT_EQ(Standings(), (std::vector<std::string>{BotName(0), BotName(1), BotName(2), BotName(3), "You"}));
    EXPECT_EQ(bar->GetPlayerPlacement(), 5);
}

// A free slot of a damaged save has no bubble; every bot there is, wherever it sits, does.
TEST_F(RaceBarTest, OnlySlotsHoldingABotHaveABubble) {
    VeskPrefAdapter::SetString(BotManager::BotDataPref,
                               R"({"botSerializableArray":[{"botName":"Ann","botLevel":1},{"botName":"","botLevel":9},)"
                               R"({"botName":"Cid","botLevel":4},{"botName":"","botLevel":0}]})");
    // Loads the bots from the save just written, in place of those made in SetUp.
    race->bots().Initialize(race);
    // Without this the bar would keep the bubbles bound to the earlier four bots.
    bar->isInitialized = false;
    SetPlayed(2);
    bar->Show();
    EXPECT_EQ(Standings(), (std::vector<std::string>{"Cid", "You", "Ann"}));
    EXPECT_EQ(bar->GetPlayerPlacement(), 2);
}

}  // namespace
