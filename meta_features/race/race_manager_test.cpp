#include "meta_features/race/race_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "meta_features/race/race_test_support.h"

namespace {

using race_test::RaceTest;

TEST(RaceOfferScheduleTest, NextOfferLevelFollowsTheFirstLevelAndThePeriods) {
    RaceData data;
    data.OfferFirstLevel = 5;
    data.OfferLevelPeriod = 3;
    data.OfferRejectLevelPeriod = 6;
    struct Case {
        int level;
        bool rejected;
        int next;
    };
    const Case cases[] = {{1, false, 5}, {5, false, 5}, {5, true, 5}, {7, false, 10}, {9, true, 15}, {6, false, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.rejected ? " rejected" : ""));
        EXPECT_EQ(RaceManager::NextOfferLevel(data, c.level, c.rejected), c.next);
    }
}

// Offered at the first offer level; a scene started later offers a period on; the scene's
// first level start (before Initialize) never offers.
TEST_F(RaceTest, OfferComesAtItsScheduledLevelsOnly) {
    Build();
    SetLevel(5);
    race->OnLevelStart();
    EXPECT_FALSE(Shown(offer)) << "the first level start of a scene comes before the race is set up";

    race->Initialize();
    EXPECT_EQ(race->GetNextOfferLevel(), 5);
    race->OnLevelStart();
    EXPECT_TRUE(Shown(offer));
    EXPECT_TRUE(EventSent("race_offer_shown"));
}

TEST_F(RaceTest, ASceneStartedPastTheFirstLevelOffersAPeriodOnAndARejectionWaitsItsOwnPeriod) {
    Build();
    SetLevel(7);
    race->Initialize();
    EXPECT_EQ(race->GetNextOfferLevel(), 10);
    for (int level : {8, 9}) {
        SetLevel(level);
        race->OnLevelStart();
        EXPECT_FALSE(Shown(offer)) << level;
    }
    SetLevel(10);
    race->OnLevelStart();
    ASSERT_TRUE(Shown(offer));

    Wait(1.1f);  // the decline button comes after 1 s
    ASSERT_TRUE(offer->m_noThanks->gameObject().activeSelf());
    Tap(offer->m_noThanks->gameObject());
    EXPECT_TRUE(EventSent("race_offer_rejected"));
    EXPECT_TRUE(race->IsOfferRejectedBefore());
    EXPECT_EQ(race->GetNextOfferLevel(), 16);
    EXPECT_FALSE(race->IsInRace());
}

TEST_F(RaceTest, DeclineButtonAppearsOnlyAfterASecond) {
    Build();
    SetLevel(5);
    race->Initialize();
    race->OnLevelStart();
    EXPECT_FALSE(offer->m_noThanks->gameObject().activeSelf());
    Wait(0.9f);
    EXPECT_FALSE(offer->m_noThanks->gameObject().activeSelf());
    Wait(0.2f);
    EXPECT_TRUE(offer->m_noThanks->gameObject().activeSelf());
}

// Accepting saves the deadline as a local date and time, spawns four bots at 0 with four
// names, clears the rejection and shows the bar; the count starts from zero even when a race
// before left one behind.
TEST_F(RaceTest, AcceptStoresTheDeadlineTextAndStartsEveryoneAtZero) {
    Build();
    VeskPrefAdapter::SetInt(RaceManager::RaceNoThanksPref, 1);
    SetPlayed(3);  // a race that ended by its deadline, its result never collected
    SetLevel(5);
    race->Initialize();
    race->OnLevelStart();
    ASSERT_TRUE(Shown(offer));
    EXPECT_NE(offer->m_levelText->text().find("finish\n 10 levels"), std::string::npos);
    EXPECT_EQ(offer->m_rewardText->text(), "+500");
    EXPECT_EQ(offer->m_timeComponent->m_timeText->text(), "1h 0m");

    Wait(0.35f);  // the fade-in
    Tap(offer->m_goButton->gameObject());

    // The fixed clock is 2023-11-14 22:13:20.123 UTC, local offset 0; an hour on.
    EXPECT_EQ(VeskPrefAdapter::GetString(RaceTimeHandler::RaceRemainingTimePref, ""), "11/14/2023 23:13:20");
    EXPECT_TRUE(race->IsInRace());
    EXPECT_EQ(race->GetRemainingDuration(), 3600) << "the clock stands still";
    EXPECT_EQ(race->GetPlayedLevelCount(), 0);
    EXPECT_FALSE(race->IsOfferRejectedBefore());
    std::set<std::string> names;
    for (const auto& bot : race->GetBots()) {
        ASSERT_TRUE(bot);
        EXPECT_EQ(bot->botLevel, 0);
        names.insert(bot->botName);
    }
    EXPECT_EQ(names.size(), 4u);
    EXPECT_TRUE(EventSent("race_started"));
    Wait(0.35f);
    EXPECT_TRUE(Shown(bar));
    EXPECT_FALSE(Shown(offer));
}

TEST_F(RaceTest, RewardsFollowTheTable) {
    Build();
    race->Initialize();
    struct Case {
        int place, reward;
    };
    const Case cases[] = {{1, 500}, {2, 200}, {3, 100}, {4, -1}, {5, -1}, {0, -1}};
    for (const Case& c : cases) EXPECT_EQ(race->GetReward(c.place), c.reward) << c.place;
}

// A race ends at the next level start once the player or a bot has reached the target, or
// its deadline has passed; until then the bar shows and nothing ends.
TEST_F(RaceTest, FinishRulesEndTheRaceAtTheNextLevelStart) {
    struct Case {
        const char* why;
        int played;
        int botLevel;
        int secondsLater;
        bool ends;
    };
    const Case cases[] = {{"running", 9, 9, 3599, false},
                          {"the player at the target", 10, 0, 0, true},
                          {"a bot at the target", 2, 10, 0, true},
                          {"the deadline", 2, 0, 3600, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Relaunch();
        ClearPrefs();
        nowMs = kStartMs;
        StartRace(5);
        SetPlayed(c.played);
        SetBotLevels({0, c.botLevel, 0, 0});
        AdvanceClock(c.secondsLater);
        SetLevel(6);
        race->OnLevelStart();
        Wait(0.35f);  // the fades
        EXPECT_EQ(race->IsRaceFinished(), c.ends);
        EXPECT_EQ(Shown(end), c.ends);
        EXPECT_EQ(Shown(bar), !c.ends);
        EXPECT_FALSE(Shown(offer));
    }
}

TEST_F(RaceTest, WonAndLostLevelsCountAndStepOnlyDuringARace) {
    SetBotProfiles(nlohmann::json::array({Profile(100, 0), Profile(0, 100), Profile(0, 0), Profile(0, 0)}));
    Build();
    SetLevel(5);
    race->Initialize();
    race->OnLevelComplete();
    race->OnLevelFail();
    EXPECT_EQ(race->GetPlayedLevelCount(), 0) << "no race: nothing counts";

    race->OnRaceOfferAccept();
    race->OnLevelComplete();
    race->OnLevelComplete();
    race->OnLevelFail();
    EXPECT_EQ(race->GetPlayedLevelCount(), 2);
    EXPECT_EQ(race->GetBots()[0]->botLevel, 2) << "moves on every won level";
    EXPECT_EQ(race->GetBots()[1]->botLevel, 1) << "moves on every lost level";
    EXPECT_EQ(race->GetBots()[2]->botLevel, 0);
}

// Collecting pays the place's prize (nothing below the third) and closes the race; the next
// race is offered a period after the level it ended at.
TEST_F(RaceTest, CollectingPaysThePrizeOfThePlaceAndClosesTheRace) {
    struct Case {
        int played;
        std::initializer_list<int> bots;
        int place, paid;
        const char* button;
    };
    const Case cases[] = {{10, {3, 2, 1, 0}, 1, 500, "Collect"},
                          {4, {10, 2, 1, 0}, 2, 200, "Collect"},
                          {2, {10, 5, 1, 0}, 3, 100, "Collect"},
                          {0, {10, 5, 3, 1}, 5, 0, "Next Time"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        Relaunch();
        ClearPrefs();
        paid.clear();
        StartRace(5);
        SetPlayed(c.played);
        SetBotLevels(c.bots);
        const int moneyBefore = currency->money();
        SetLevel(6);
        race->OnLevelStart();
        ASSERT_TRUE(Shown(end));
        EXPECT_EQ(end->place(), c.place);
        EXPECT_EQ(end->m_resultText->text(), "You came in " + std::to_string(c.place) + "th place");
        EXPECT_EQ(end->m_buttonText->text(), c.button);
        EXPECT_EQ(end->m_winParent->activeSelf(), c.paid > 0);

        Wait(0.35f);
        Tap(end->m_okayButton->gameObject());
        Wait(0.35f);

        EXPECT_EQ(currency->money(), moneyBefore + c.paid);
        if (c.paid > 0) {
            EXPECT_EQ(paid, (std::vector<hud_test::Paid>{{"cash", c.paid, "race"}}));
        } else {
            EXPECT_TRUE(paid.empty()) << "no credit below the third place";
        }
        EXPECT_FALSE(Shown(end));
        EXPECT_FALSE(race->IsInRace());
        EXPECT_FALSE(race->IsRaceFinished());
        EXPECT_EQ(race->GetPlayedLevelCount(), 0);
        EXPECT_EQ(VeskPrefAdapter::GetString(RaceTimeHandler::RaceRemainingTimePref, "x"), "");
        EXPECT_FALSE(bar->isInitialized);
        EXPECT_EQ(race->GetNextOfferLevel(), 9) << "a period after the level the race ended at";
    }
}

// Closed past the deadline: the next scene start catches the bots up for the time away
// first, then shows the result with their new levels.
TEST_F(RaceTest, DeadlinePassingWhileClosedCatchesTheBotsUpThenShowsTheResult) {
    SetRaceData(5, 3, 6, 3600, 10);
    SetBotProfiles(nlohmann::json::array({Profile(0, 0, 0), Profile(0, 0, 20), Profile(0, 0, 20), Profile(0, 0, 20)}));
    Build();
    StartRace(5);
    SetPlayed(4);
    Close();  // the quit time is saved now
    ASSERT_FALSE(VeskPrefAdapter::GetString(RaceTimeHandler::RaceRemainingTimePref, "").empty());
    AdvanceClock(2 * 3600);  // two race lengths away: 20 steps
    Reopen();
    race->Initialize();

    EXPECT_EQ(race->GetBots()[0]->botLevel, 20);
    EXPECT_EQ(race->GetBots()[1]->botLevel, 0);
    EXPECT_EQ(VeskPrefAdapter::GetString(RaceTimeHandler::RaceRemainingTimePref, "x"), "") << "ended at once";
    EXPECT_FALSE(race->IsInRace());
    EXPECT_TRUE(race->IsRaceFinished());
    ASSERT_TRUE(Shown(end));
    EXPECT_EQ(end->place(), 2) << "the caught-up bot leads";
    EXPECT_FALSE(Shown(bar));
}

// A race whose deadline passed shows its result until it is collected: the app ended
// before the press (killed, nothing saved at quit) shows it again at the next start, and
// the prize is paid once.
TEST_F(RaceTest, AnEndedRaceWhoseResultWasNotCollectedShowsItAgainAtTheNextStart) {
    SetRaceData(5, 3, 6, 3600, 10);
    Build();
    StartRace(5);
    SetPlayed(4);
    SetBotLevels({3, 2, 1, 0});
    AdvanceClock(2 * 3600);
    race->OnLevelStart();
    ASSERT_TRUE(Shown(end));
    ASSERT_FALSE(race->IsInRace());
    EXPECT_EQ(end->place(), 1);

    Reopen();  // as after a kill: no quit
    race->Initialize();
    EXPECT_TRUE(race->IsRaceFinished());
    ASSERT_TRUE(Shown(end)) << "the result waits for its press";
    EXPECT_EQ(end->place(), 1) << "the standings it ended with";
    const int before = currency->money();
    Wait(0.35f);
    Tap(end->m_okayButton->gameObject());
    Wait(0.35f);
    EXPECT_EQ(currency->money(), before + 500);

    Reopen();
    race->Initialize();
    EXPECT_FALSE(race->IsRaceFinished()) << "collected once";
    EXPECT_FALSE(Shown(end));
}

TEST_F(RaceTest, ARunningRaceIsRestoredAndItsBotsCatchUpAtTheSceneStart) {
    SetBotProfiles(nlohmann::json::array({Profile(0, 0, 0), Profile(0, 0, 1), Profile(0, 0, 3), Profile(0, 0, 0)}));
    SetRaceData(5, 3, 6, 86400, 20);
    Build();
    StartRace(5);
    Close();
    AdvanceClock(3 * 3600);  // 2 steps of a day-long race to 20
    Reopen();
    race->Initialize();
    EXPECT_TRUE(race->IsInRace());
    EXPECT_TRUE(Shown(bar));
    EXPECT_EQ(race->GetBots()[0]->botLevel, 2);
    EXPECT_EQ(race->GetBots()[1]->botLevel, 1);
    EXPECT_EQ(race->GetBots()[2]->botLevel, -1) << "a short absence moves a bot with a big offset back";
}

TEST_F(RaceTest, AnUnreadableDeadlineIsNoRace) {
    Build();
    VeskPrefAdapter::SetString(RaceTimeHandler::RaceRemainingTimePref, "soon");
    SetLevel(5);
    race->Initialize();
    EXPECT_FALSE(race->IsInRace());
    EXPECT_FALSE(race->IsRaceFinished());
    race->OnLevelStart();
    EXPECT_TRUE(Shown(offer));
}

TEST_F(RaceTest, SwitchedOffRemotelyNothingIsOffered) {
    SetVersionedRemote("is_race_enabled", "false");
    Build();
    SetLevel(5);
    race->Initialize();
    race->OnLevelStart();
    EXPECT_FALSE(Shown(offer));
}

}  // namespace
