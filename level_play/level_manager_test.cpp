/*
 * Drives the level manager through whole builds in a test world and reads back the lane, its
 * objective, the counters and the saved preferences. A test sets the remote values and any saved
 * preferences first, because the manager takes its data, power table and order from them as it is
 * made. It then builds a level number or a challenge id; asking for the level just built again is
 * the retry in place, which is how the tests play a loss. Tests that run several cases destroy the
 * manager and step the world after each one, so no two managers share a scene.
 */
#include "level_play/level_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/resources.h"
#include "engine/state_dump.h"
#include "foundation/vesk_compression.h"
#include "foundation/vesk_game_manager.h"
#include "level_play/boss_manager.h"
#include "level_play/level_test_support.h"
#include "level_play/objects/board_delivery.h"
#include "level_play/objects/cash_level_object_handler.h"
#include "level_play/objects/crate_level_object_handler.h"
#include "level_play/objects/level_end_object_handler.h"
#include "level_play/throw/throw_object_handlers.h"

namespace {

// Five levels 11..15 of one vehicle each (base power 10, doubling per pass) and a chest.
class LevelManagerTest : public LevelTest {
protected:
    // The ids run from 11 while level numbers run from 1, so a mix-up of the two shows at once:
    // with the order below, level 3 must build id 13.
    static LevelData FiveLevels() {
        LevelData data;
        for (int id = 11; id <= 15; ++id) data.LevelConfigList.push_back(Level(id));
        return data;
    }
    // The vehicle row gives base power 10, a multiplier of 2 and income 7, so its power reads 10,
    // 20 and 40 on passes 0, 1 and 2. The chest and cash rows multiply by 1 and keep their power
    // on later passes.
    static ObjectPowerData Powers() {
        ObjectPowerData power;
        power.PowerConfigList = {Power(ObjectType::Compact_2x1, 10, 2.f, 7), Power(ObjectType::LevelEnd, 1, 1.f, 0),
                                 Power(ObjectType::prfb_money_level_01, 1, 1.f, 25)};
        return power;
    }
    // Names the ids of FiveLevels in the same order, so position n holds id 11 + n. Some tests
    // send it as the remote order, another gives it to the manager as the default.
    static constexpr const char* kOrder = "11;12;13;14;15";

    // Gives 0 when nothing is built, an id none of the data sets here uses.
    int BuiltId(const LevelManager& m) const { return m.currentLevelConfig() ? m.currentLevelConfig()->LevelId : 0; }
};

// Checks which id is played past the end of the order and how often the vehicle's power has been
// multiplied by then. The two are counted separately: the id follows the short cycle at the end of
// the order, the power follows full lengths of the order.
TEST_F(LevelManagerTest, LoopsOverTheLastEntriesAndScalesPowerPerPass) {
    struct Case {
        int loopCount;
        int level;
        int id;
        float power;  // of the lane's vehicle
    };
    // With a loop count of 2 the cycle is the last three ids, 13, 14 and 15. Level 6 is index 5,
    // the first past the end, and lands on 14; level 8 is the first to reach 13. Power counts
    // index / 5 in whole numbers: index 5 gives one doubling, 10 to 20, and index 10 gives two,
    // 40.
    const Case cases[] = {
        {2, 1, 11, 10.f}, {2, 5, 15, 10.f},
        {2, 6, 14, 20.f},  // past the end: the cycle starts one after its first entry
        {2, 7, 15, 20.f}, {2, 8, 13, 20.f}, {2, 9, 14, 20.f},
        {2, 11, 13, 40.f},  // second pass of the order
        {0, 6, 15, 20.f}, {0, 13, 15, 40.f},  // no loop: the last id repeats
        {10, 6, 11, 20.f},                    // a loop longer than the order plays the first id
    };
    for (const auto& c : cases) {
        Remote({{"level_data", FiveLevels().ToCompressedText()},
                {"object_power_data", engine::ToJsonText(Powers())},
                {"level_order", kOrder},
                {"remote_loop_level_count", std::to_string(c.loopCount)}});
        // Lines left by the case before would satisfy the check for the negative start below, so
        // each case begins with none.
        problems.clear();
        LevelManager* m = MakeManager();
        m->LoadLoopedLevel(c.level);
        EXPECT_EQ(BuiltId(*m), c.id) << "loop " << c.loopCount << " level " << c.level;
        ASSERT_FALSE(m->GetLevelObjects().empty());
        EXPECT_FLOAT_EQ(m->GetLevelObjects().front()->GetObjectPower(), c.power) << "loop " << c.loopCount << " level " << c.level;
        EXPECT_EQ(m->GetLevelIndex(), c.level - 1);
        // The problem is expected only when the cycle would begin before the first entry. A count
        // of 10 on five entries starts at 5 - 1 - 10 = -6; a count of 4 would still start at 0,
        // hence the limit of 5.
        EXPECT_EQ(Problem("Level Value is NEGATIVE"), c.loopCount >= 5) << "level " << c.level;
        world->Destroy(&m->gameObject());
        world->Step(0.f);
    }
}

// Challenge indices start at 10000, far beyond the order's length, so they must not be read as
// passes. The player is first taken past the end of the order, so a scale left over from the
// player's own level would show up in the challenge lane.
TEST_F(LevelManagerTest, AChallengeLaneIsAsStrongAsItsLevelsFirstPass) {
    struct Case {
        const char* name;
        int id;
        int challengeIndex;
        bool retry;  // built again after a loss
    };
    // Order length 5: index 10001 would read as pass 2000 and power 10 x 2^2000.
    const Case cases[] = {
        {"first challenge", 12, 10001, false},
        {"a later challenge", 15, 10003, false},
        {"the retry after a loss", 12, 10001, true},
    };
    for (const auto& c : cases) {
        Remote({{"level_data", FiveLevels().ToCompressedText()},
                {"object_power_data", engine::ToJsonText(Powers())},
                {"level_order", kOrder},
                {"remote_loop_level_count", "2"}});
        LevelManager* m = MakeManager();
        // Level 9 is index 8, and 8 / 5 gives one full pass, so the vehicle's power is 10 x 2 =
        // 20.
        m->LoadLoopedLevel(9);  // the player is in the second pass
        ASSERT_FLOAT_EQ(m->GetLevelObjects().front()->GetObjectPower(), 20.f) << c.name;
        m->SpawnChallengeLevel(c.id, c.challengeIndex);
        if (c.retry) m->SpawnPreviousLevel();
        EXPECT_EQ(BuiltId(*m), c.id) << c.name;
        EXPECT_FLOAT_EQ(m->GetLevelObjects().front()->GetObjectPower(), 10.f) << c.name;
        // The index built last is now the challenge's, so this is a fresh build and not a retry.
        // It shows that the challenge's unscaled power does not stay behind for the player's
        // level.
        m->LoadLoopedLevel(9);
        EXPECT_FLOAT_EQ(m->GetLevelObjects().front()->GetObjectPower(), 20.f) << c.name << ": the player's level scales again";
        world->Destroy(&m->gameObject());
        world->Step(0.f);
    }
}

// Uses the default data, order and loop count of 10, which gives a cycle of eleven entries out of
// 222.
TEST_F(LevelManagerTest, BuiltInOrderLoopsOverItsLastElevenLevels) {
    struct Case {
        int level;
        int id;
        int passes;
    };
    // The order holds 1 to 210 at indices 0 to 209 and -101 to -90 at 210 to 221. The cycle covers
    // indices 211 to 221, so -101 is met once, at level 211, and never again. Level 223 lands on
    // the cycle's second entry, -99; level 232 reaches its end, -90; level 233 begins it again at
    // -100. Level 445 is index 444, and 444 / 222 makes two passes.
    const Case cases[] = {{1, 1, 0},     {210, 210, 0},  {211, -101, 0}, {222, -90, 0},
                          {223, -99, 1}, {232, -90, 1},  {233, -100, 1}, {445, -97, 2}};
    LevelManager* m = MakeManager();
    ASSERT_EQ(m->levelOrder().size(), 222u);
    for (const auto& c : cases) {
        m->LoadLoopedLevel(c.level);
        ASSERT_EQ(BuiltId(*m), c.id) << "level " << c.level;
        LevelObject* first = m->GetLevelObjects().at(0);
        const ObjectPowerConfig* row = m->GetObjectPowerData(first->GetObjectType());
        ASSERT_NE(row, nullptr);
        // Base and multiplier come from the loaded table, not from fixed numbers, so the check
        // holds for whichever kind stands first in the level.
        const float expected = std::pow(row->LevelMultiplier, static_cast<float>(c.passes)) * static_cast<float>(row->ObjectBasePower);
        EXPECT_FLOAT_EQ(first->GetObjectPower(), expected) << "level " << c.level;
    }
}

// A text that does not parse is rejected as a whole, while a text that parses loses just the ids
// that have no level data. The default order takes over in the first case, and in the second only
// when no id is left.
TEST_F(LevelManagerTest, UnusableRemoteOrderFallsBackToTheBuiltInOne) {
    struct Case {
        const char* remote;
        std::vector<int> order;
        const char* logged;  // part of the problem written, or empty
    };
    const std::vector<int> builtIn{11, 12, 13, 14, 15};
    // The number -2147483649 is one below the smallest 32-bit integer, so it must be refused and
    // not wrapped into some other id. In "13;99;12;99" both entries of 99 go, while 13 and 12 keep
    // their remote order. Spaces around a number, as in " 15 ;11", are accepted.
    const Case cases[] = {
        {"12;11;", builtIn, "Level Order item is not a level id"},  // an empty item rejects the whole text
        {"13;x;12", builtIn, "Level Order item is not a level id"},
        {"-2147483649", builtIn, "Level Order item is not a level id"},
        {"   ", builtIn, ""},  // blank is no remote value
        {"13;99;12;99", {13, 12}, "Level Order is not valid. LevelId =99"},
        {"98;99", builtIn, "Level Order has no playable level"},  // validation emptied it
        {" 15 ;11", {15, 11}, ""},
    };
    for (const auto& c : cases) {
        Fixture(FiveLevels(), Powers(), c.remote);
        problems.clear();
        // The default is replaced by ids that all exist in the data. The built-in order also names
        // levels absent from it, and those would write problem lines of their own and upset the
        // blank case, which expects none.
        LevelManager* m = MakeManager(kOrder);
        EXPECT_EQ(m->levelOrder(), c.order) << '"' << c.remote << '"';
        // An empty text in the table means the case must log nothing at all, not merely that its
        // message is left unchecked.
        if (*c.logged)
            EXPECT_TRUE(Problem(c.logged)) << '"' << c.remote << '"';
        else
            EXPECT_TRUE(problems.empty()) << '"' << c.remote << "\": " << problems.front();
        world->Destroy(&m->gameObject());
        world->Step(0.f);
    }
}

TEST_F(LevelManagerTest, AnOrderWithNoPlayableLevelBuildsAnEmptyLaneWithoutDividing) {
    // Neither the remote ids nor the default ones exist in the data, so validation empties both
    // orders and nothing is left to fall back to.
    Fixture(FiveLevels(), Powers(), "3;4");
    LevelManager* m = MakeManager("1;2");
    EXPECT_TRUE(m->levelOrder().empty());
    // An index of 300 would have to loop, and the order's length here is 0. The answer is -1,
    // which no real position can be.
    EXPECT_EQ(m->GetLoopedLevelIndex(300), -1);
    // Level 500 would need the loop, while 1 and 2 would lie within an ordinary order. Each build
    // must leave an empty lane and an objective that still answers with one chest, because the
    // flow asks for it after every build.
    for (int level : {1, 2, 500}) {
        m->LoadLoopedLevel(level);
        EXPECT_TRUE(m->GetLevelObjects().empty());
        EXPECT_EQ(m->GetLevelObjective().LevelEndChestCount, 1);
    }
    EXPECT_TRUE(Problem("Level 500 has no level data to build"));
    EXPECT_TRUE(Problem("_levelOrder is NULL"));
}

TEST_F(LevelManagerTest, RemoteLevelDataThatDoesNotDecodeFallsBackToDefaultLevel) {
    // Each text fails one stage later than the one before: the first is not base64, the second
    // unpacks to JSON that breaks off, and the third is complete JSON with a word where the id
    // needs a number.
    const std::string bad[] = {"definitely not base64!", VeskCompression::Compress(std::string("{\"LevelConfigList\": [")),
                               VeskCompression::Compress(std::string("{\"LevelConfigList\": [{\"LevelId\": \"one\"}]}"))};
    const auto resource = engine::Resources::LoadText("DefaultLevel");
    ASSERT_TRUE(resource.has_value());
    // Comparing the JSON text of both sides checks the loaded data in full, not just the number of
    // levels.
    const std::string expected = engine::ToJsonText(LevelData::FromCompressedText(*resource));
    for (const auto& text : bad) {
        Remote({{"level_data", text}});
        problems.clear();
        LevelManager* m = MakeManager();
        EXPECT_EQ(engine::ToJsonText(m->levelData()), expected);
        EXPECT_EQ(problems.size(), 1u) << "one line";
        EXPECT_TRUE(Problem("LEVEL_DATA is not compressed level data")) << text;
        // All 222 entries survive validation, so the replacement data has a level for every id of
        // the built-in order.
        EXPECT_EQ(m->levelOrder().size(), 222u);
        world->Destroy(&m->gameObject());
        world->Step(0.f);
    }
}

// Plays losses in the player's own level and in a challenge, and follows both counters through
// them. A loss in the own level raises both. A loss in a challenge raises only the one that can be
// reset, and still under the player's level number.
TEST_F(LevelManagerTest, LossesRetryInPlaceAndCountForThePlayersLevel) {
    // The saved value is zero-based while the counter keys carry the level number, so 2 here goes
    // with "FailPref3" and "FailPrefPersistent3".
    VeskPrefAdapter::SetInt(VeskGameManager::LevelSaveString, 2);  // the player is on level 3
    Fixture(FiveLevels(), Powers(), kOrder);
    LevelManager* m = MakeManager();
    m->LoadLoopedLevel(3);
    const std::vector<LevelObject*> lane = m->GetLevelObjects();
    ASSERT_EQ(lane.size(), 2u);

    struct Step {
        const char* name;
        void (*act)(LevelManager&);
        int fails;
        int persistent;
        bool sameLane;
    };
    // A first build of a challenge is no loss, so its counters stay at 2 and 2. The two repeats
    // take the first counter to 4 and leave the second at 2. The reset clears the first alone.
    const Step steps[] = {
        {"first loss", [](LevelManager& l) { l.LoadLoopedLevel(3); }, 1, 1, true},
        {"second loss", [](LevelManager& l) { l.LoadLoopedLevel(3); }, 2, 2, true},
        {"a challenge build", [](LevelManager& l) { l.SpawnChallengeLevel(12, 10001); }, 2, 2, false},
        {"challenge loss", [](LevelManager& l) { l.SpawnPreviousLevel(); }, 3, 2, false},
        {"another challenge loss", [](LevelManager& l) { l.SpawnPreviousLevel(); }, 4, 2, false},
        {"the bubble offer resets", [](LevelManager& l) { l.ResetLevelPref(); }, 0, 2, false},
    };
    for (const auto& s : steps) {
        // In the first two steps this takes the vehicle from 10 to 6, so the later check for 10
        // proves that the retry restored the power and did not just leave it alone.
        lane.front()->DecreasePower(4, LevelObject::AnimationType::Punch);
        s.act(*m);
        EXPECT_EQ(VeskPrefAdapter::GetInt("FailPref3"), s.fails) << s.name;
        EXPECT_EQ(VeskPrefAdapter::GetInt("FailPrefPersistent3"), s.persistent) << s.name;
        EXPECT_EQ(m->GetFailCountResetted(), s.fails) << s.name;
        EXPECT_EQ(m->GetFailCountPersistent(), s.persistent) << s.name;
        if (s.sameLane) {
            // Compares the pointers, so a retry that built equal but different objects would fail
            // here.
            EXPECT_EQ(m->GetLevelObjects(), lane) << s.name << ": the lane keeps its objects";
            EXPECT_FLOAT_EQ(lane.front()->GetObjectPower(), 10.f) << s.name << ": power back to its start";
        }
    }
    // The player's own level was also retried twice, so a count that ran on through the
    // challenge's fresh build would read 4.
    EXPECT_EQ(m->retryCount(), 2) << "the challenge's two losses in a row";
    EXPECT_TRUE(m->IsChallengeLevel());
    EXPECT_EQ(BuiltId(*m), 12);
    EXPECT_EQ(m->GetLevelIndex(), 10001);
}

TEST_F(LevelManagerTest, TheGoalPopUpOfATwoChestLevelShowsUntilTheSecondLoss) {
    LevelData data;
    // The data gives -5 a single chest and the remote list makes it two. The manager learns the
    // higher count only when the objective is asked for, which is why the first build shows no
    // pop-up.
    data.LevelConfigList = {Level(11), Level(-5, {-2.f})};  // both say one chest
    Remote({{"level_data", data.ToCompressedText()},
            {"object_power_data", engine::ToJsonText(Powers())},
            {"level_order", "11;-5"},
            {"two_objective_levels", "-5"}});
    LevelManager* m = MakeManager();
    struct Step {
        const char* name;
        int level;
        int popUps;
    };
    const Step steps[] = {
        {"fresh build: the data's count", 2, 0},
        {"first loss: 1 < 2", 2, 1},
        {"second loss: 2 is not < 2", 2, 1},
        {"a one-chest level", 1, 1},
        {"the two-chest level again: the count the objective left", 2, 2},
    };
    for (const auto& s : steps) {
        m->LoadLoopedLevel(s.level);
        // Asking for the objective writes the count of 2 into the level's config, and the next
        // build reads it there. Without this call the later steps would still see one chest and no
        // pop-up would come.
        m->GetLevelObjective();  // as the flow does after every build
        EXPECT_EQ(m->goalPopUps(), s.popUps) << s.name;
    }
}

// A collected object is known by its kind and its counter, and the record belongs to one level
// number. Each case starts with a record that lists the cash at counter 1 and checks whether the
// build honours, replaces or ignores it.
TEST_F(LevelManagerTest, CollectedObjectsStayHiddenOnlyInTheirOwnLevel) {
    struct Case {
        const char* name;
        int recordLevel;
        bool challenge;
        bool hidden;
        int recordAfter;
    };
    const Case cases[] = {
        {"own level after a restart", 3, false, true, 3},
        {"record of another level", 2, false, false, 3},
        {"challenge lane of the same id", 3, true, false, 3},
    };
    LevelData data;
    for (int id = 11; id <= 15; ++id) {
        LevelConfig level = Level(id);
        // The cash goes in at position 1, between the vehicle and the chest. The counter is the
        // position in the level's list, so its recorded name is "prfb_money_level_01_1".
        level.ObjectList.insert(level.ObjectList.begin() + 1, Object(ObjectType::prfb_money_level_01, 2.f, -12.f));
        data.LevelConfigList.push_back(level);
    }
    for (const auto& c : cases) {
        VeskPrefAdapter::SetString(LevelSessionUtility::LEVEL_SESSION_PREF,
                                   engine::ToJsonText(LevelSessionPrefData{c.recordLevel, {"prfb_money_level_01_1"}}));
        Fixture(data, Powers(), kOrder);
        LevelManager* m = MakeManager();
        if (c.challenge)
            m->SpawnChallengeLevel(13, 10002);
        else
            m->LoadLoopedLevel(3);
        ASSERT_EQ(BuiltId(*m), 13) << c.name;
        const auto lane = m->GetLevelObjects();
        // Hidden objects are inactive but keep their place, so the lane has three entries in every
        // case.
        ASSERT_EQ(lane.size(), 3u) << c.name << ": a hidden object stays in the lane";
        EXPECT_EQ(lane[1]->GetCounter(), 1);
        EXPECT_EQ(lane[1]->gameObject().activeSelf(), !c.hidden) << c.name;
        EXPECT_TRUE(lane[0]->gameObject().activeSelf()) << c.name;

        // Recording one more object shows whom the record belongs to after the build. In a
        // challenge the call must leave the stored record as it was.
        m->GetLevelSessionUtility().AddObject("Compact_2x1_0");
        LevelSessionUtility stored;  // what a restart reads
        EXPECT_EQ(stored.GetLevel(), c.recordAfter) << c.name;
        EXPECT_EQ(stored.IsObjectExist("Compact_2x1_0"), !c.challenge) << c.name << ": challenges record nothing";
        // The cash stays listed while the record's level is unchanged: 3 and 3 keep it, but a
        // record of level 2 is started anew for level 3 and loses it. The challenge keeps the
        // entry although its lane shows the cash.
        EXPECT_EQ(stored.IsObjectExist("prfb_money_level_01_1"), c.recordLevel == c.recordAfter) << c.name;
        world->Destroy(&m->gameObject());
        world->Step(0.f);
    }
}

// Covers a kind with a power row, kinds without one and a kind that cannot be built at all. Only
// the last is left out of the lane; a missing row is logged and the object keeps its template's
// values.
TEST_F(LevelManagerTest, ObjectsTakeThePowerAndRewardOfTheirKindsRow) {
    LevelData data;
    LevelConfig level = Level(11);
    level.ObjectList.push_back(Object(ObjectType::Van_2x1, -2.f, -14.f));
    level.ObjectList.push_back(Object(ObjectType::Tnt, 2.f, -14.f));
    level.ObjectList.push_back(Object(ObjectType::None, 4.f, -14.f));  // a kind that has no template
    data.LevelConfigList.push_back(level);
    Fixture(data, Powers(), "11");
    LevelManager* m = MakeManager();
    m->LoadLoopedLevel(1);

    const auto lane = m->GetLevelObjects();
    ASSERT_EQ(lane.size(), 4u) << "the kind without a template is left out";
    EXPECT_EQ(Kinds(*m), (std::vector<ObjectType>{ObjectType::Compact_2x1, ObjectType::LevelEnd, ObjectType::Van_2x1,
                                                  ObjectType::Tnt}));
    EXPECT_FLOAT_EQ(lane[0]->GetObjectPower(), 10.f);
    EXPECT_EQ(lane[0]->GetIncome(), 7);
    EXPECT_EQ(lane[2]->GetCounter(), 2);
    // A van made straight from its template, outside the manager, gives the values to compare
    // with, so the test does not depend on their numbers.
    engine::GameObject* plainVan = world->Instantiate("Van_2x1");
    auto* templateVan = plainVan->GetComponent<LevelObject>();
    EXPECT_FLOAT_EQ(lane[2]->GetObjectPower(), templateVan->GetObjectPower()) << "no row: the template's power";
    EXPECT_EQ(lane[2]->GetIncome(), templateVan->GetIncome());
    EXPECT_TRUE(Problem("ObjectPowerConfig not found for Van_2x1"));
    EXPECT_TRUE(Problem("object 4 (None) cannot be built"));
    EXPECT_EQ(m->GetRocketAndTntCount(), 1) << "counted from the data";
    EXPECT_EQ(m->GetObjectPowerData(ObjectType::Van_2x1), nullptr);
    EXPECT_EQ(m->GetLevelObjectPrefab(ObjectType::Van_2x1), "Van_2x1");
    EXPECT_EQ(lane[0]->GetInitialPos(), glm::vec3(0.f, 0.f, -10.f));
}

TEST_F(LevelManagerTest, ObjectiveCountsFromTheTwoChestListAndCollectsEachChestOnce) {
    LevelData data;
    // The empty list leaves out the vehicles, so the lane holds nothing but the two chests, at x 0
    // and x -2.7.
    LevelConfig two = Level(12, {});
    two.ObjectList.push_back(Object(ObjectType::LevelEnd, -2.7f, -24.f));
    data.LevelConfigList = {Level(11), two};
    data.LevelConfigList[1].LevelObjective.LevelEndChestCount = 1;  // the list overrides the data
    Remote({{"level_data", data.ToCompressedText()},
            {"object_power_data", engine::ToJsonText(Powers())},
            {"level_order", "11;12"},
            {"two_objective_levels", "12"}});
    LevelManager* m = MakeManager();
    m->LoadLoopedLevel(1);
    EXPECT_EQ(m->GetLevelObjective().LevelEndChestCount, 1);
    m->LoadLoopedLevel(2);
    LevelObjective& objective = m->GetLevelObjective();
    EXPECT_EQ(objective.LevelEndChestCount, 2);

    const auto lane = m->GetLevelObjects();
    ASSERT_EQ(lane.size(), 2u);
    LevelObject* right = lane[0];  // x 0
    LevelObject* left = lane[1];   // x -2.7
    // The same chest is added twice on purpose: the objective must recognise the object, or one
    // chest could complete a level that needs two.
    objective.AddFinish(left);
    objective.AddFinish(left);
    EXPECT_EQ(objective.GetCollectedChestCount(), 1) << "a chest counts once";
    EXPECT_FALSE(objective.IsLevelObjectiveCompleted());
    left->SetDestroyed(false, false);
    objective.SyncFinalDestroyDecision();
    EXPECT_FALSE(left->IsDestroyed()) << "one chest of two stands again";
    objective.AddFinish(right);
    EXPECT_TRUE(objective.IsLevelObjectiveCompleted());
    EXPECT_TRUE(objective.IsMileStone());
    // Truncation goes towards zero, so -2.7 becomes -2 and not -3. The left chest comes first
    // because it was added first.
    EXPECT_EQ(objective.GetFinishIndexList(), (std::vector<int>{-2, 0})) << "world x, truncated, in collection order";

    m->LoadLoopedLevel(2);
    EXPECT_EQ(m->GetLevelObjective().GetCollectedChestCount(), 0) << "a retry starts a new attempt";
}

TEST_F(LevelManagerTest, TheFirstLevelEndPlacesTheChestAreaAndTheLaneLength) {
    LevelData data;
    LevelConfig twoEnds = Level(11);
    // This second level end, at z -30, must change neither the area's place nor the length; both
    // come from the one at z -20 that is listed before it.
    twoEnds.ObjectList.push_back(Object(ObjectType::LevelEnd, 2.f, -30.f));
    LevelConfig noEnd;
    noEnd.LevelId = 12;
    noEnd.ObjectList.push_back(Object(ObjectType::Compact_2x1, 0.f, -8.f));
    data.LevelConfigList = {twoEnds, noEnd};
    Fixture(data, Powers(), "11;12");
    LevelManager* m = MakeManager();

    m->LoadLoopedLevel(1);
    engine::GameObject* area = m->levelEndEnvironment();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->transform().localPosition(), glm::vec3(-4.f, -0.45f, -20.f));
    EXPECT_FLOAT_EQ(m->GetLevelLength(), 20.f);

    m->LoadLoopedLevel(2);
    EXPECT_EQ(m->levelEndEnvironment(), nullptr) << "a fresh build removes the old area";
    EXPECT_FLOAT_EQ(m->GetLevelLength(), 20.f) << "no level end: the length stays";
    EXPECT_EQ(Kinds(*m), std::vector<ObjectType>{ObjectType::Compact_2x1});
}

// Each ask logs the lane's length in the float's shortest text.
TEST_F(LevelManagerTest, EachAskForTheLengthLogsTheLengthInItsShortestText) {
    LevelData data;
    // Here the end listed first is the farther one, 35.3 against 20, so it is the place in the
    // list that decides and not the distance.
    LevelConfig level = Level(11);
    // The first end placed sets the length.
    level.ObjectList.insert(level.ObjectList.begin(), Object(ObjectType::LevelEnd, 2.f, -35.3f));
    data.LevelConfigList = {level};
    Fixture(data, Powers(), "11");
    LevelManager* m = MakeManager();
    std::vector<std::string> lines;
    // The listener is in place before the build, so a length line written by the build itself
    // would be counted too and break the expected two.
    const int listener = engine::Log::AddListener([&](const engine::LogEntry& e) {
        if (e.message.find("Level Length") != std::string::npos) lines.push_back(e.message);
    });
    m->LoadLoopedLevel(1);
    EXPECT_FLOAT_EQ(m->GetLevelLength(), 35.3f) << "kept as a float: its shortest text is 35.3";
    m->GetLevelLength();
    // The listener holds a reference to the local list of lines, so it has to go before the test
    // returns.
    engine::Log::RemoveListener(listener);
    // The float nearest to 35.3 is about 35.2999992, which is what would appear if it were printed
    // with the digits of a double.
    EXPECT_EQ(lines, (std::vector<std::string>{"[LevelManager] Level Length: 35.3", "[LevelManager] Level Length: 35.3"}));
}

// Builds every entry of the built-in order once, with no remote values, and checks that no object
// is dropped and that the chests, the objective and the boss flag agree with the level's data.
TEST_F(LevelManagerTest, EveryLevelOfTheBuiltInOrderBuildsFromDefaultLevelWithItsChests) {
    world->CreateGameObject("BossManager")->AddComponent<BossManager>();
    LevelManager* m = MakeManager();
    ASSERT_EQ(m->levelOrder().size(), 222u);
    EXPECT_TRUE(problems.empty()) << problems.front();
    for (int level = 1; level <= 222; ++level) {
        m->LoadLoopedLevel(level);
        const LevelConfig* config = m->currentLevelConfig();
        ASSERT_NE(config, nullptr);
        // Levels with a negative id have two chests, the others one.
        const int chests = config->LevelId < 0 ? 2 : 1;
        const auto lane = m->GetLevelObjects();
        EXPECT_EQ(lane.size(), config->ObjectList.size()) << "level " << level << ": every object is built";
        EXPECT_EQ(m->GetLevelObjective().LevelEndChestCount, chests) << "level " << level;
        int ends = 0;
        float farthest = 0.f;
        // The lane runs towards negative z, so the farthest object has the smallest z. The exact
        // comparison below also makes both chests of a two-chest level stand at the same z.
        for (LevelObject* o : lane) farthest = std::min(farthest, o->GetInitialPos().z);
        for (LevelObject* o : lane) {
            if (o->GetObjectType() != ObjectType::LevelEnd) continue;
            ++ends;
            EXPECT_EQ(o->GetInitialPos().z, farthest) << "level " << level << ": the chest is at the far end";
        }
        EXPECT_EQ(ends, chests) << "level " << level;
        EXPECT_EQ(m->IsBossLevel(), std::count_if(lane.begin(), lane.end(), [](LevelObject* o) {
                                        return o->GetObjectType() == ObjectType::BossVehicle;
                                    }) == 1)
            << "level " << level;
        ASSERT_TRUE(problems.empty()) << "level " << level << ": " << problems.front();
    }
}

// What a player meets in one lane slot: the object and the state its handler keeps between
// attempts.
struct Slot {
    ObjectType kind;
    int counter;
    glm::vec3 position;
    float power;
    bool active;
    bool shield;
    bool destroyed;
    bool hooked;
    bool incomePaid;
};

// Copies plain values, so a result can still be compared after its lane has changed or its manager
// is gone. Objects on their way to destruction are skipped, since a retry may have dropped them
// before the world steps.
std::vector<Slot> LaneSlots(const LevelManager& m) {
    std::vector<Slot> slots;
    for (LevelObject* o : m.GetLevelObjects()) {
        if (o->gameObject().IsDestroying()) continue;
        slots.push_back({o->GetObjectType(), o->GetCounter(), o->transform().localPosition(), o->GetObjectPower(),
                         o->gameObject().activeSelf(), o->HasShield(), o->IsDestroyed(), o->IsHooked(), o->IsIncomePaid()});
    }
    return slots;
}

// Every lane object is lent to the lane alone: no pool lists it as idle, and no copy holds
// two slots.
void ExpectLaneLentOnce(LevelManager& m, const std::string& when) {
    // An object that was idle and in the lane at once could be handed out a second time, and two
    // slots would then move and damage the same copy.
    std::set<LevelObject*> seen;
    for (LevelObject* o : m.GetLevelObjects()) {
        EXPECT_TRUE(seen.insert(o).second) << when << ": one copy in two slots";
        const auto* pool = m.pool().FindPool(ObjectTypeName(o->GetObjectType()));
        ASSERT_NE(pool, nullptr) << when;
        for (const auto& idle : pool->Pool())
            EXPECT_NE(idle.get(), o) << when << ": " << ObjectTypeName(o->GetObjectType()) << " " << o->GetCounter()
                                     << " is idle in its pool while the lane holds it";
    }
}

// The object must be of a kind that uses the handler asked for; the failure message names the
// kind.
template <class Handler>
Handler& HandlerOf(LevelObject& o) {
    auto* handler = dynamic_cast<Handler*>(o.GetUtility());
    EXPECT_NE(handler, nullptr) << ObjectTypeName(o.GetObjectType());
    return *handler;
}

// Plays a lane, loses it twice, and compares the lane after the second retry with a fresh build by
// a new manager that reads the same saved record. Objects whose reward reached the board may not
// come back; everything else must stand as it did at the start.
TEST_F(LevelManagerTest, ARetryLaysOutTheLaneAsAFreshBuildOfTheLevelDoes) {
    // The chests, crates and cash of the game, not the built-in stand-ins.
    struct GameHandlers {
        // Tying the registration to a local object undoes it however the test ends, including when
        // an ASSERT returns early.
        GameHandlers() { RegisterThrowObjectHandlers(); }
        ~GameHandlers() { UnregisterThrowObjectHandlers(); }
    } handlers;
    LevelConfig level;
    level.LevelId = 11;
    level.ObjectList = {Object(ObjectType::prfb_2x1_compact_shield, -2.f, -10.f, "1"),
                        Object(ObjectType::Compact_2x1, 0.f, -10.f),
                        Object(ObjectType::prfb_chest_level_01, 2.f, -12.f),  // reaches the board
                        Object(ObjectType::prfb_chest_level_01, 4.f, -12.f),  // finds no cell
                        Object(ObjectType::prfb_money_level_01, -4.f, -12.f),  // finds no cell
                        Object(ObjectType::prfb_money_level_01, -4.f, -14.f),  // reaches the board
                        Object(ObjectType::LevelEnd, 0.f, -20.f),
                        Object(ObjectType::LevelEnd, -2.f, -20.f)};
    LevelData data;
    data.LevelConfigList = {level, Level(12)};
    ObjectPowerData power = Powers();
    power.PowerConfigList.push_back(Power(ObjectType::prfb_2x1_compact_shield, 20, 1.f, 5));
    power.PowerConfigList.push_back(Power(ObjectType::prfb_chest_level_01, 3, 1.f, 0));
    Remote({{"level_data", data.ToCompressedText()},
            {"object_power_data", engine::ToJsonText(power)},
            {"level_order", "11;12"},
            {"two_objective_levels", "11"}});
    LevelManager* m = MakeManager();
    // Enough earlier lanes that every pool reuses its idle copies.
    for (int i = 0; i < 4; ++i) {
        m->LoadLoopedLevel(1);
        m->LoadLoopedLevel(2);
    }
    // Level 2 was built last, so this is a fresh build and the lane is drawn from copies that have
    // been used before.
    m->LoadLoopedLevel(1);
    const std::vector<Slot> firstAttempt = LaneSlots(*m);
    ExpectLaneLentOnce(*m, "first attempt");

    // Two attempts lost the same way: one chest of two taken, the rest of the lane played.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        // Slots are looked up by counter, because positions in the list shift once an object is
        // gone: without the cash at counter 5, the level end with counter 6 moves up one place.
        std::map<int, LevelObject*> slot;
        for (LevelObject* o : m->GetLevelObjects()) slot[o->GetCounter()] = o;
        ASSERT_EQ(slot.size(), attempt == 1 ? 8u : 7u) << "cash that reached the board is destroyed at the retry";
        slot[0]->DecreasePower(5, LevelObject::AnimationType::Punch);  // the shield breaks
        slot[1]->DecreasePower(4, LevelObject::AnimationType::Punch);
        slot[1]->SetHooked();
        slot[1]->transform().SetLocalPosition(glm::vec3(0.f, 0.f, -3.f));
        // Recording the crate marks its reward as delivered, so it stays hidden on the retry. The
        // crate at counter 3 finds no cell, is not recorded and must come back.
        board_delivery::RecordCollected(*slot[2]);
        slot[2]->gameObject().SetActive(false);
        HandlerOf<CrateLevelObjectHandler>(*slot[3]).TryMoveTreasureToGrid();
        HandlerOf<CashLevelObjectHandler>(*slot[4]).TryMoveCashToGrid();
        // The second attempt has no object with counter 5. Looking it up in the map would insert a
        // null pointer under that key.
        if (attempt == 1) {
            board_delivery::RecordCollected(*slot[5]);
            slot[5]->gameObject().SetActive(false);
        }
        // The chest has power 1, so one point is enough to break it. Only one of the two is taken,
        // which keeps the objective open and makes the next build a loss.
        slot[6]->DecreasePower(1, LevelObject::AnimationType::Punch);
        HandlerOf<LevelEndObjectHandler>(*slot[6]).TryMoveTreasureToGrid();
        ASSERT_FALSE(slot[6]->gameObject().activeSelf()) << "the chest was taken";
        ASSERT_FALSE(slot[3]->gameObject().activeSelf());
        ASSERT_FALSE(slot[4]->gameObject().activeSelf());
        ASSERT_FALSE(m->GetLevelObjective().IsLevelObjectiveCompleted());
        m->LoadLoopedLevel(1);
        world->Step(0.f);
        ExpectLaneLentOnce(*m, "retry " + std::to_string(attempt));
    }
    // Taken before both chests are broken below, so it shows the lane as the retry laid it out.
    const std::vector<Slot> retry = LaneSlots(*m);
    EXPECT_FALSE(Problem("returned twice")) << "every copy goes back once";

    // The retry is as winnable as the first attempt: both chests stand and count.
    for (LevelObject* o : m->GetLevelObjects())
        if (o->IsLevelEnd()) o->DecreasePower(1, LevelObject::AnimationType::Punch);
    EXPECT_TRUE(m->GetLevelObjective().IsLevelObjectiveCompleted());

    // A fresh build of the same level after a restart, with what the record kept.
    world->Destroy(&m->gameObject());
    world->Step(0.f);
    LevelManager* fresh = MakeManager();
    // The new manager has built nothing yet, so the same level number is a fresh build here. The
    // saved record alone tells it that the crate and the cash were delivered.
    fresh->LoadLoopedLevel(1);
    world->Step(0.f);
    ExpectLaneLentOnce(*fresh, "fresh build");
    const std::vector<Slot> rebuilt = LaneSlots(*fresh);

    ASSERT_EQ(retry.size(), rebuilt.size());
    // Eight objects were laid out at first and seven remain. The delivered crate still counts,
    // because it is hidden and not destroyed.
    ASSERT_EQ(retry.size(), firstAttempt.size() - 1) << "the cash that reached the board is gone from both";
    for (size_t i = 0; i < retry.size(); ++i) {
        SCOPED_TRACE("slot " + std::to_string(retry[i].counter) + " " + ObjectTypeName(retry[i].kind));
        const Slot& a = retry[i];
        const Slot& b = rebuilt[i];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.counter, b.counter);
        EXPECT_EQ(a.position, b.position);
        EXPECT_FLOAT_EQ(a.power, b.power);
        EXPECT_EQ(a.active, b.active);
        EXPECT_EQ(a.shield, b.shield);
        EXPECT_EQ(a.destroyed, b.destroyed);
        EXPECT_EQ(a.hooked, b.hooked);
        EXPECT_EQ(a.incomePaid, b.incomePaid);
        EXPECT_EQ(a.active, a.counter != 2) << "only the crate on the board stays hidden";
    }

    // A fresh build of another level sends the whole lane back to its pools, which is where a copy
    // given back earlier would be returned a second time.
    fresh->LoadLoopedLevel(2);
    ExpectLaneLentOnce(*fresh, "the next level");
    EXPECT_FALSE(Problem("returned twice"));
}

TEST_F(LevelManagerTest, StateDumpShowsTheLane) {
    LevelData data;
    // Two vehicles at x -2 and 4 and then the chest make three objects, listed in placement order,
    // so entry 1 is the vehicle at x 4.
    data.LevelConfigList = {Level(11, {-2.f, 4.f})};
    Fixture(data, Powers(), "11");
    LevelManager* m = MakeManager();
    m->LoadLoopedLevel(1);
    const auto dump = engine::StateDump::Collect();
    ASSERT_TRUE(dump.contains("lane"));
    const auto& lane = dump["lane"];
    EXPECT_EQ(lane["levelId"], 11);
    EXPECT_EQ(lane["objective"]["LevelEndChestCount"], 1);
    ASSERT_EQ(lane["objects"].size(), 3u);
    EXPECT_EQ(lane["objects"][1]["kind"], "Compact_2x1");
    EXPECT_EQ(lane["objects"][1]["position"], (nlohmann::ordered_json{4.0, 0.0, -10.0}));
    EXPECT_EQ(lane["objects"][1]["power"], 10.0);
    EXPECT_EQ(lane["objects"][2]["kind"], "LevelEnd");
    engine::StateDump::Clear();
}

}  // namespace
