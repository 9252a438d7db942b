/*
 * Checks the ice block from its data text through layout, hits, shattering, retry and reuse. The
 * first test calls the parser alone; the others share a fixture that writes level, power and hook
 * data into the remote config and lets a LevelManager build the lanes. Tests with a table of cases
 * rebuild the whole world for each case, so that records of collected objects and saved values do
 * not pass from one to the next.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/json_record.h"
#include "engine/renderer.h"
#include "level_play/level_test_support.h"
#include "level_play/objects/ice_cube_level_object_handler.h"
#include "level_play/objects/ice_tip_reward_level_object_handler.h"
#include "level_play/throw/tip_reward_controller.h"
#include "merge_board/grid_object_setter.h"

namespace {

using Contents = IceCubeLevelObjectHandler::Contents;

// Shows both sides of each limit: two fields are enough, one is not; a fraction is fine for power
// and tip level but not for the type.
TEST(IceCubeDataTest, ReadsPowerTypeAndTipLevelAndRefusesWhatIsNoNumber) {
    struct Case {
        const char* text;
        std::optional<Contents> read;
    };
    const Case cases[] = {
        {"10;58;1", Contents{10.f, ObjectType::IceHookReward, 1.f}},
        {"10;58", Contents{10.f, ObjectType::IceHookReward, 1.f}},
        {"2.5;41;3.5", Contents{2.5f, ObjectType::FireworkHorizontal, 3.5f}},
        {"1;5", Contents{1.f, ObjectType::prfb_chest_level_01, 1.f}},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"10", std::nullopt},
        {"10;x", std::nullopt},
        {"10;58;y", std::nullopt},
        {"10,5;41", std::nullopt},
        {"-1;41", std::nullopt},
        {"10;49", std::nullopt},  // no kind has the value 49
        {"10;41.5", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = IceCubeLevelObjectHandler::ParseData(c.text);
        // Stops the test on a mismatch, so below the continue both optionals are known to hold a
        // value.
        ASSERT_EQ(read.has_value(), c.read.has_value());
        if (!read) continue;
        EXPECT_FLOAT_EQ(read->power, c.read->power);
        EXPECT_EQ(read->type, c.read->type);
        EXPECT_FLOAT_EQ(read->tipLevel, c.read->tipLevel);
    }
    // A whole number is written without a decimal part, so the text matches what levels contain.
    EXPECT_EQ(IceCubeLevelObjectHandler::FormatData({10.f, ObjectType::IceHookReward, 1.f}), "10;58;1");
    EXPECT_EQ(IceCubeLevelObjectHandler::FormatData({2.5f, ObjectType::FireworkHorizontal, 3.5f}), "2.5;41;3.5");
}

// Lanes with an ice block, built by the level manager on fixture data and hook rows.
class IceCubeTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // Levels 1, 3 and 6 have rows and the others do not. The power test uses levels 5 and 9 to
        // reach the gaps, where the data's own power has to stand.
        hookRows = R"({"GridObjectSerializables":[
            {"objectType":0,"gridObjectLevel":1,"gridObjectHealth":10,"hitCount":4},
            {"objectType":0,"gridObjectLevel":3,"gridObjectHealth":50,"hitCount":2},
            {"objectType":0,"gridObjectLevel":6,"gridObjectHealth":400,"hitCount":4}]})";
    }

    // Level 1 (and the challenge with the same id): an ice block with data, a chest.
    LevelManager* Build(const std::string& data, bool challenge = false, std::map<std::string, std::string> remote = {}) {
        // Level 1 holds the ice block and an end; level 2 holds an end alone, so that a test can
        // move on to lanes without a block.
        LevelData levels;
        LevelConfig level;
        level.LevelId = 1;
        level.ObjectList.push_back(Object(ObjectType::IceCube, 0.f, -10.f, data));
        level.ObjectList.push_back(Object(ObjectType::LevelEnd, 0.f, -20.f));
        levels.LevelConfigList.push_back(level);
        LevelConfig next;
        next.LevelId = 2;
        next.ObjectList.push_back(Object(ObjectType::LevelEnd, 0.f, -20.f));
        levels.LevelConfigList.push_back(next);
        ObjectPowerData power;
        for (ObjectType t : {ObjectType::IceCube, ObjectType::LevelEnd, ObjectType::FireworkHorizontal,
                             ObjectType::prfb_chest_level_01, ObjectType::prfb_money_level_02, ObjectType::IceHookReward})
            power.PowerConfigList.push_back(Power(t, 10, 1.f, 0));
        // These four entries replace any of the same name passed in by the caller; other entries
        // in the map go through as given.
        remote["level_data"] = levels.ToCompressedText();
        remote["object_power_data"] = engine::ToJsonText(power);
        remote["level_order"] = "1;2";
        remote["grid_object_datas"] = hookRows;
        Remote(remote);
        // Comes after the remote data and before the level is built, because the power rules look
        // up hook rows during layout.
        world->CreateGameObject("Setter")->AddComponent<GridObjectSetter>();
        LevelManager* m = MakeManager();
        if (challenge)
            m->SpawnChallengeLevel(1, 10001);
        else
            m->LoadLoopedLevel(1);
        return m;
    }
    // Relies on the ice block being first in level 1's list; it does not hold for level 2.
    static LevelObject* Block(LevelManager* m) { return m->GetLevelObjects().front(); }
    // Null when the object's handler is of another class.
    static IceCubeLevelObjectHandler* Ice(LevelObject* block) {
        return dynamic_cast<IceCubeLevelObjectHandler*>(block->GetUtility());
    }

    std::string hookRows;
};

// The tip case expects 4 × 50 = 200 and the chest case 400 ÷ 4 = 100. Build sets neither factor
// itself. The remaining cases have no rule that gives a power, so they keep the number from their
// data, or 10 when the text cannot be read.
TEST_F(IceCubeTest, BlockPowerFollowsThePrize) {
    struct Case {
        const char* name;
        const char* data;
        bool challenge;
        int maxHookLevel;
        float power;
        ObjectType prize;
    };
    const Case cases[] = {
        {"tip prize: 4 × the level-3 hook", "10;58;3", false, 1, 200.f, ObjectType::IceHookReward},
        {"tip prize without its hook row", "10;58;9", false, 1, 10.f, ObjectType::IceHookReward},
        {"chest: the best hook ÷ 4", "1;5", false, 6, 100.f, ObjectType::prfb_chest_level_01},
        {"chest in a challenge", "1;5", true, 6, 1.f, ObjectType::prfb_chest_level_01},
        {"chest without the best hook's row", "7;5", false, 5, 7.f, ObjectType::prfb_chest_level_01},
        {"firework: the data's power", "7;41", false, 6, 7.f, ObjectType::FireworkHorizontal},
        {"money is no chest", "3;45", false, 6, 3.f, ObjectType::prfb_money_level_02},
        {"unreadable", "abc", false, 6, 10.f, ObjectType::FireworkHorizontal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp once, so each case first takes that world down;
        // the last one is left for the framework's own TearDown.
        TearDown();
        SetUp();
        // Has to be stored before Build, since the chest rule reads the best hook level while the
        // block is laid out.
        VeskPrefAdapter::SetInt("user_max_level", c.maxHookLevel);
        LevelManager* m = Build(c.data, c.challenge);
        LevelObject* block = Block(m);
        ASSERT_EQ(block->GetObjectType(), ObjectType::IceCube);
        EXPECT_FLOAT_EQ(block->GetObjectPower(), c.power);
        EXPECT_FLOAT_EQ(Ice(block)->startPower(), c.power) << "the crack reference is this layout's power";
        ASSERT_NE(Ice(block)->prize(), nullptr);
        EXPECT_EQ(Ice(block)->prize()->GetObjectType(), c.prize);
        EXPECT_FLOAT_EQ(Ice(block)->prize()->GetObjectPower(), Ice(block)->tipLevel()) << "the prize's power is the tip level";
    }
}

TEST_F(IceCubeTest, TheDataTextIsWrittenBackWithTheRulesApplied) {
    LevelObject* block = Block(Build("10;58;3"));
    // The first number is the power after the rule, 4 × 50, and not the 10 that was loaded.
    EXPECT_EQ(block->GetData(), "200;58;3");
    LevelObject* plain = Block(Build("abc"));
    EXPECT_EQ(plain->GetData(), "10;41;1");
}

// A hit of 60 on 100 gives (1 - 0.4) × 1.5 = 0.9, and 25 gives 0.25 × 1.5 = 0.375. A hit of 100
// would open the masks fully, but shattering closes them again. A start power of 0 takes the
// guarded branch and gives 0 instead of dividing.
TEST_F(IceCubeTest, CracksFollowTheLostPowerAndNeverDivideByZero) {
    struct Case {
        const char* data;
        uint64_t hit;
        float side;
    };
    const Case cases[] = {{"100;41", 60, 0.9f}, {"100;41", 25, 0.375f}, {"100;41", 100, 0.f}, {"0;41", 0, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.data) + " hit " + std::to_string(c.hit));
        TearDown();
        SetUp();
        LevelObject* block = Block(Build(c.data));
        block->DecreasePower(c.hit, LevelObject::AnimationType::Punch);
        EXPECT_FLOAT_EQ(Ice(block)->maskSide(), c.side);
    }
}

TEST_F(IceCubeTest, ShatteringFreesThePrizeAtZeroPower) {
    LevelObject* block = Block(Build("5;58;3"));
    IceCubeLevelObjectHandler* ice = Ice(block);
    // Fetched before the block breaks and still usable afterwards: shattering moves the prize to
    // another parent and does not replace it.
    LevelObject* prize = ice->prize();
    auto* reward = dynamic_cast<IceTipRewardLevelObjectHandler*>(prize->GetUtility());
    ASSERT_NE(reward, nullptr);
    // Tip level 3 travels as the prize's power to the controller, which finds the row with health
    // 50 and hit count 2.
    EXPECT_EQ(reward->controller()->power(), 50u) << "the level-3 hook's power";
    EXPECT_FLOAT_EQ(reward->controller()->hitTimes(), 2.f) << "and its hit count";

    // Breaks the block directly, without wearing down the 200 power that the rule gave it.
    block->SetDestroyed(false, false);
    EXPECT_TRUE(ice->isShattered());
    EXPECT_FALSE(block->GetComponentInChildren<engine::MeshRenderer>(true)->enabled()) << "the ice is hidden";
    EXPECT_TRUE(prize->IsDestroyed());
    EXPECT_EQ(prize->transform().parent(), block->transform().parent()) << "out of the block";
    EXPECT_FLOAT_EQ(ice->maskSide(), 0.f);
}

// A chest and a money prize leave the block switched off and recorded under its name and counter;
// the other kinds come back whole with a new prize.
TEST_F(IceCubeTest, ARetryPutsBackAllButChestsAndMoney) {
    struct Case {
        const char* data;
        bool keptOut;
    };
    const Case cases[] = {{"1;5", true}, {"1;45", true}, {"1;41", false}, {"1;58;1", false}, {"1;43", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        TearDown();
        SetUp();
        LevelManager* m = Build(c.data);
        LevelObject* block = Block(m);
        // Used below for comparing addresses and not read through, since the retry destroys this
        // prize.
        LevelObject* first = Ice(block)->prize();
        block->SetDestroyed(false, false);
        m->LoadLoopedLevel(1);  // the same level again: the retry
        // Lets pending destruction finish before the state is checked.
        world->Step(0.f);
        const bool recorded = m->GetLevelSessionUtility().IsObjectExist(block->gameObject().name() + "_0");
        EXPECT_EQ(recorded, c.keptOut);
        EXPECT_EQ(block->gameObject().activeSelf(), !c.keptOut);
        // A block that stays out gets no new prize, so the checks below do not apply to it.
        if (c.keptOut) continue;
        EXPECT_FALSE(Ice(block)->isShattered());
        LevelObject* again = Ice(block)->prize();
        ASSERT_NE(again, nullptr);
        EXPECT_NE(again, first) << "a new prize";
        EXPECT_FALSE(again->IsDestroyed());
        EXPECT_EQ(again->transform().parent()->gameObject().name(), "PrizeParent") << "inside the block";
    }
}

TEST_F(IceCubeTest, AFreedPrizeGoesWithItsBlockWhenTheNextLevelIsBuilt) {
    LevelManager* m = Build("1;41");
    LevelObject* block = Block(m);
    // A Ref turns false when its object is destroyed, which a plain pointer could not show.
    engine::Ref<LevelObject> freed(Ice(block)->prize());
    block->SetDestroyed(false, false);
    ASSERT_TRUE(freed);
    EXPECT_EQ(freed->transform().parent(), block->transform().parent()) << "out of the block, in the lane";
    // Building level 2 puts the old block away; its watcher then calls OnBlockPutAway, which
    // removes the prize because it no longer sits in its holder.
    m->LoadLoopedLevel(2);
    world->Step(0.f);
    EXPECT_FALSE(freed) << "no firework of the last level stands in the new lane";
}

// Goes through Initialize and not OnReset. A reset of this shattered chest block would record it
// as collected and switch it off; a new layout must do neither.
TEST_F(IceCubeTest, ABlockBackFromThePoolIsWholeInItsNewLevel) {
    LevelManager* m = Build("1;5");
    LevelObject* block = Block(m);
    block->SetDestroyed(false, false);
    ASSERT_TRUE(Ice(block)->isShattered());
    // Laid out again as the pool hands it to another level, with a chest again.
    ObjectConfig config = Object(ObjectType::IceCube, 2.f, -30.f, "1;5");
    // The data text in config loads a fresh chest, and the handler's Initialize clears the
    // shattered flag.
    block->Initialize(config, 10.f, 0);
    EXPECT_TRUE(block->gameObject().activeSelf());
    EXPECT_FALSE(Ice(block)->isShattered());
    EXPECT_FALSE(m->GetLevelSessionUtility().IsObjectExist(block->gameObject().name() + "_0"))
        << "nothing collected in the new level";
    ASSERT_NE(Ice(block)->prize(), nullptr);
    EXPECT_FALSE(Ice(block)->prize()->IsDestroyed());
}

}  // namespace
