/*
 * Checks how BossManager picks a boss row, finds a model for each type, runs a reveal and counts
 * wins. Each test creates its own manager in the fixture's world, with the boss table supplied as
 * remote JSON or left to the shipped resource. One test builds a whole boss lane through
 * LevelManager, to show that an empty table stops neither the build nor the fight.
 */
#include "level_play/boss_manager.h"
#include "level_play/boss_vehicle.h"

#include <gtest/gtest.h>

#include "engine/prefs_store.h"
#include "foundation/vesk_game_manager.h"
#include "level_play/level_test_support.h"

namespace {

class BossManagerTest : public LevelTest {
protected:
    // The table has to be in place before the component is added, because Awake reads it. A null
    // table sets no remote value, which leaves the shipped resource to be loaded.
    BossManager* MakeBosses(const char* table) {
        if (table) Remote({{"boss_levels", table}});
        return world->CreateGameObject("BossManager")->AddComponent<BossManager>();
    }
};

TEST_F(BossManagerTest, ThePlayersLevelPicksItsRowElseTheFirstAndAnEmptyTableGivesNone) {
    struct Case {
        const char* name;
        const char* table;
        int playerLevel;
        std::optional<BossLevelData> expected;
    };
    const Case cases[] = {
        {"own row", R"({"bossLevels":[{"targetLevel":5,"bossPower":100,"bossType":1},{"targetLevel":7,"bossPower":700,"bossType":3}]})", 7,
         BossLevelData{7, 700.f, BossType::ArmoredBus_Purple}},
        {"no own row: the first", R"({"bossLevels":[{"targetLevel":5}]})", 7, BossLevelData{5, 10000.f, BossType::ArmoredBus_Orange}},
        {"two rows for a level: the first listed",
         R"({"bossLevels":[{"targetLevel":3,"bossPower":1},{"targetLevel":9,"bossPower":2},{"targetLevel":9,"bossPower":3}]})", 9,
         BossLevelData{9, 2.f, BossType::ArmoredBus_Orange}},
        {"empty table", R"({"bossLevels":[]})", 7, std::nullopt},
    };
    for (const auto& c : cases) {
        // The saved number is one below the level meant: 6 is stored for level 7.
        VeskPrefAdapter::SetInt(VeskGameManager::LevelSaveString, c.playerLevel - 1);
        BossManager* bosses = MakeBosses(c.table);
        const auto row = bosses->GetBossData();
        ASSERT_EQ(row.has_value(), c.expected.has_value()) << c.name;
        if (row) {
            EXPECT_EQ(row->targetLevel, c.expected->targetLevel) << c.name;
            EXPECT_EQ(row->bossPower, c.expected->bossPower) << c.name;
            EXPECT_EQ(row->bossType, c.expected->bossType) << c.name;
        }
        EXPECT_EQ(bosses->currentBossData().has_value(), c.expected.has_value()) << c.name;
        // The old manager goes before the next case makes its own; the step of zero seconds runs
        // the world without advancing game time.
        world->Destroy(&bosses->gameObject());
        world->Step(0.f);
    }
}

TEST_F(BossManagerTest, TheShippedTableLoadsAndEveryTypeHasItsModel) {
    BossManager* bosses = MakeBosses(nullptr);
    ASSERT_FALSE(bosses->bossLevels().bossLevels.empty()) << "resources/BOSS_LEVELS";
    EXPECT_TRUE(problems.empty()) << problems.front();
    for (BossType type : {BossType::ArmoredBus_Orange, BossType::ArmoredBus_Green, BossType::ArmoredBus_Purple}) {
        const std::string name = bosses->GetBossPrefab(type);
        engine::GameObject* model = world->Instantiate(name);
        ASSERT_NE(model, nullptr) << name;
        ASSERT_NE(model->GetComponent<BossVehicle>(), nullptr) << name;
        EXPECT_EQ(model->GetComponent<BossVehicle>()->GetBossType(), type);
    }
    // 9 matches no entry, so the lookup falls back to the front of the list, which is the orange
    // bus.
    EXPECT_EQ(bosses->GetBossPrefab(static_cast<BossType>(9)), bosses->GetBossPrefab(BossType::ArmoredBus_Orange)) << "the first model";
}

TEST_F(BossManagerTest, ABossLaneWithAnEmptyTableIsBuiltAndPlayedWithoutARow) {
    BossManager* bosses = MakeBosses(R"({"bossLevels":[]})");
    LevelData data;
    LevelConfig level = Level(11);
    // The boss is inserted at the front so that it is the object found at index 0 below.
    level.ObjectList.insert(level.ObjectList.begin(), Object(ObjectType::BossVehicle, 0.f, -12.f));
    data.LevelConfigList = {level};
    ObjectPowerData power;
    power.PowerConfigList = {Power(ObjectType::BossVehicle, 5000, 1.f, 100), Power(ObjectType::Compact_2x1, 10, 1.f, 1),
                             Power(ObjectType::LevelEnd, 1, 1.f, 0)};
    Fixture(data, power, "11");
    LevelManager* levels = MakeManager();

    levels->LoadLoopedLevel(1);
    ASSERT_TRUE(levels->IsBossLevel());
    EXPECT_FALSE(bosses->currentBossData().has_value());
    LevelObject* boss = levels->GetLevelObjects().at(0);
    EXPECT_GT(boss->GetObjectPower(), 0.f) << "the boss keeps a power to fight";
    // Nothing here calls RevealBossLevel directly, so this shows that building the lane started
    // the reveal.
    EXPECT_TRUE(bosses->isRevealing());
    VeskGameManager::LevelStart();  // the throw: no row, no power to report
    bosses->OnBossLevelFailed();
    // 180 frames are three seconds at 60 a second, enough to outlast the two-second reveal.
    world->StepFrames(3 * 60);
    EXPECT_FALSE(bosses->isRevealing());
    EXPECT_EQ(bosses->GetPlayedBossLevelCount(), 0);
}

TEST_F(BossManagerTest, WinsAreCountedAndSavedLossesAreNot) {
    BossManager* bosses = MakeBosses(R"({"bossLevels":[]})");
    bosses->OnBossLevelCompleted();
    // Checked before the next call, so the clean store can only come from the win's own save.
    EXPECT_FALSE(engine::PrefsStore::Instance().hasPendingChanges()) << "saved at once";
    bosses->OnBossLevelFailed();
    bosses->OnBossLevelCompleted();
    EXPECT_EQ(VeskPrefAdapter::GetInt(BossManager::PlayedLevelCount), 2);
    EXPECT_EQ(bosses->GetPlayedBossLevelCount(), 2);
}

}  // namespace
