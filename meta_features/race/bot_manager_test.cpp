#include "meta_features/race/bot_manager.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>

#include "meta_features/race/race_test_support.h"

namespace {

using race_test::RaceTest;

TEST(BotOfflineStepsTest, SecondsOverTheRaceTimesTheTargetInSinglePrecision) {
    struct Case {
        int seconds, duration, target, steps;
    };
    const Case cases[] = {
        {3 * 3600, 86400, 20, 2},  // 2.5, truncated
        {181440, 86400, 30, 62},   // 2.1 x 30 is 62.999998 in single precision (63 in double)
        {0, 86400, 20, 0},
        {-3 * 3600, 86400, 20, -2},  // the clock set back
        {86400, 86400, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + "/" + std::to_string(c.duration) + "x" + std::to_string(c.target));
        EXPECT_EQ(BotManager::OfflineSteps(c.seconds, c.duration, c.target), c.steps);
    }
}

class BotTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        Build();
        SetLevel(5);
        race->Initialize();
        race->OnRaceOfferAccept();
        bots = &race->bots();
    }
    // Every draw in [0, 100] comes from the queue, in order; the test sees how many were taken.
    void Draws(std::initializer_list<float> values) {
        queue.assign(values);
        bots->SetDrawSource([this] {
            EXPECT_FALSE(queue.empty()) << "a draw more than planned";
            if (queue.empty()) return 100.f;
            const float v = queue.front();
            queue.pop_front();
            return v;
        });
    }
    int Level(int slot) const { return bots->GetBotSerializableArray()[static_cast<size_t>(slot)]->botLevel; }

    BotManager* bots = nullptr;
    std::deque<float> queue;
};

// One draw decides whether a bot moves; only a bot that moves takes a second, which decides
// between the profile's multiple amount and a single level.
TEST_F(BotTest, ALevelStepDrawsToMoveThenToMoveSeveral) {
    const BotDecisionSerializable p{3, 0, 50.f, 60.f, 20.f};
    bots->SetProfiles({p, p, p, p});
    Draws({10.f, 20.f,   // moves, several: +3
           10.f, 70.f,   // moves, one: +1
           60.f,         // at the success chance: stays, one draw only
           59.9f, 50.f}); // moves, at the multiple chance: +1
    bots->Refresh(BotRefreshType::LevelComplete);
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(Level(0), 3);
    EXPECT_EQ(Level(1), 1);
    EXPECT_EQ(Level(2), 0);
    EXPECT_EQ(Level(3), 1);

    Draws({19.f, 99.f, 20.f, 0.f, 0.f, 100.f});  // a lost level uses the fail chance
    bots->Refresh(BotRefreshType::LevelFail);
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(Level(0), 4);
    EXPECT_EQ(Level(1), 1);
    EXPECT_EQ(Level(2), 3);
    EXPECT_EQ(Level(3), 1);
}

TEST_F(BotTest, ABotWithoutAProfileNeverMoves) {
    bots->SetProfiles({BotDecisionSerializable{0, 0, 0.f, 100.f, 100.f}});
    bots->SetDrawSource(nullptr);
    for (int i = 0; i < 5; ++i) bots->Refresh(BotRefreshType::LevelComplete);
    EXPECT_EQ(Level(0), 5);
    for (int slot = 1; slot < 4; ++slot) EXPECT_EQ(Level(slot), 0) << slot;
}

TEST_F(BotTest, SavedBotsComeBackAfterARestart) {
    bots->SetProfiles({BotDecisionSerializable{2, 0, 100.f, 100.f, 0.f}, BotDecisionSerializable{0, 0, 0.f, 100.f, 0.f}});
    bots->Refresh(BotRefreshType::LevelComplete);
    const BotManager::Slots before = bots->GetBotSerializableArray();
    const auto saved = engine::ParseJson(VeskPrefAdapter::GetString(BotManager::BotDataPref, ""));
    ASSERT_EQ(saved["botSerializableArray"].size(), 4u);

    Relaunch();
    race->Initialize();

    const BotManager::Slots& after = race->GetBots();
    for (size_t i = 0; i < after.size(); ++i) {
        ASSERT_TRUE(after[i]) << i;
        EXPECT_EQ(after[i]->botName, before[i]->botName);
        EXPECT_EQ(after[i]->botLevel, before[i]->botLevel);
    }
    EXPECT_EQ(after[0]->botLevel, 2);
    EXPECT_EQ(after[1]->botLevel, 1);
}

// A save with free slots (or damaged ones) restores only the named bots; steps, the
// catch-up, the finish test and the save leave the free slots free.
TEST_F(BotTest, RestoredFreeSlotsStayFree) {
    VeskPrefAdapter::SetString(BotManager::BotDataPref,
                               R"({"botSerializableArray":[{"botName":"Ann","botLevel":1},{"botName":"","botLevel":9},)"
                               R"({"botName":"Cid","botLevel":2},{"botName":"","botLevel":0}]})");
    bots->Initialize(race);
    const BotDecisionSerializable p{0, 1, 0.f, 100.f, 100.f};
    bots->SetProfiles({p, p, p, p});
    bots->Refresh(BotRefreshType::LevelComplete);
    bots->Refresh(BotRefreshType::LevelFail);
    bots->Refresh(BotRefreshType::SessionStart);
    const auto& slots = bots->GetBotSerializableArray();
    EXPECT_FALSE(slots[1]);
    EXPECT_FALSE(slots[3]);
    EXPECT_EQ(slots[0]->botLevel, 2);  // +1, +1, then 0 steps less an offset of 1
    EXPECT_EQ(slots[2]->botLevel, 3);
    EXPECT_FALSE(race->IsRaceFinished()) << "the free slot's 9 is no bot's";
    const auto saved = engine::ParseJson(VeskPrefAdapter::GetString(BotManager::BotDataPref, ""));
    EXPECT_EQ(saved["botSerializableArray"][1], (nlohmann::json{{"botName", ""}, {"botLevel", 0}}));
    EXPECT_EQ(saved["botSerializableArray"][2], (nlohmann::json{{"botName", "Cid"}, {"botLevel", 3}}));
}

// Every race has four names of its own; once a run has given every name of the pool, names
// come back in later races, never twice in one.
TEST_F(BotTest, EveryRaceHasFourDifferentNamesWhenThePoolRunsDry) {
    const size_t poolSize = BotManager::NamePool().size();
    ASSERT_EQ(poolSize, 43u);
    std::set<std::string> given;
    for (int r = 0; r < 25; ++r) {
        bots->SpawnBots(4);
        std::set<std::string> names;
        for (const auto& bot : bots->GetBotSerializableArray()) names.insert(bot->botName);
        EXPECT_EQ(names.size(), 4u) << "race " << r;
        given.insert(names.begin(), names.end());
    }
    EXPECT_EQ(given.size(), poolSize) << "25 races of four give every name";
}

}  // namespace
