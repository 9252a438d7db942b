// Throws into small lanes with real ice blocks and real tips.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/currency_manager.h"
#include "level_play/objects/ice_cube_level_object_handler.h"
#include "level_play/objects/level_object_templates.h"
#include "level_play/throw/collected_board_objects.h"
#include "level_play/throw/throw_test_support.h"
#include "merge_board/grid_object_setter.h"

namespace {

// Gives each test a currency manager and loaded level data, and puts a Build of its own in front
// of the base one. The order is SetUp, Build, then the lane's objects, then ThrowAll.
class IceCubeThrowTest : public throw_test::ThrowTest {
public:
    void SetUp() override {
        ThrowTest::SetUp();
        currency = world->CreateGameObject("CurrencyManager")->AddComponent<CurrencyManager>();
        levels->Initialize();
    }

    // Hook rows and remote values, then the throw manager.
    void Build(bool shredderMode, std::map<std::string, std::string> remote = {}) {
        // Overwrites this key if the caller passed it and keeps the other remote values. The rows
        // give tip rewards their strength: level 1 has power 10 and 4 hits, level 3 has power 50
        // and 2 hits.
        remote["grid_object_datas"] = R"({"GridObjectSerializables":[
            {"objectType":0,"gridObjectLevel":1,"gridObjectHealth":10,"hitCount":4},
            {"objectType":0,"gridObjectLevel":3,"gridObjectHealth":50,"hitCount":2}]})";
        // Set before the setter and the throw manager are created, so that both start with these
        // values in place.
        app_state::SetRemote(remote);
        world->CreateGameObject("Setter")->AddComponent<GridObjectSetter>();
        ThrowTest::Build(shredderMode);
    }

    static IceCubeLevelObjectHandler* Ice(LevelObject* block) {
        // Gives null for an object whose utility is not the ice handler, so it is meant for ice
        // blocks; the tests use the result directly.
        return dynamic_cast<IceCubeLevelObjectHandler*>(block->GetUtility());
    }

    CurrencyManager* currency = nullptr;
};

TEST_F(IceCubeThrowTest, ATipRewardHitsAVehicleTooStrongForItTwiceAndIsGone) {
    // Unlimited hits are switched off so that the hits run out. The van then drops from 400 by 2 *
    // 50 to 300 and still bars the way to the chest.
    Build(true, {{"ice_tip_infinite", "false"}});
    AddHook(0, 0, 300, 1);
    LevelObject* block = AddReal(ObjectType::IceCube, 0, 6, 10, 0, "10;58;3");
    ASSERT_FLOAT_EQ(block->GetObjectPower(), 200.f);
    LevelObject* van = AddReal(ObjectType::Van_2x1, 0, 12, 400, 30);
    AddChest(0, 20);
    manager->ThrowAll();
    RunToDecision();
    EXPECT_TRUE(block->IsDestroyed());
    EXPECT_FLOAT_EQ(van->GetObjectPower(), 300.f) << "two hits of the level-3 hook's 50, then a last approach";
    EXPECT_FALSE(van->IsDestroyed());
    EXPECT_EQ(Ice(block)->prize(), nullptr) << "the reward's flight ended and took it away";
    EXPECT_EQ(Result(), "fail");
}

TEST_F(IceCubeThrowTest, WhileATipRewardFliesTheColumnsHooksLoseNoHits) {
    struct Case {
        const char* infinite;
        const char* result;
    };
    for (const Case& c : {Case{"true", "complete"}, Case{"false", "fail"}}) {
        SCOPED_TRACE(c.infinite);
        // Each setting needs its own world and remote values, so the fixture is torn down and set
        // up by hand between the runs.
        TearDown();
        SetUp();
        Build(true, {{"ice_tip_infinite", c.infinite}});
        AddHook(1, 0, 100, 1);
        AddReal(ObjectType::IceCube, 1, 6, 10, 0, "10;58;1");
        // Each sedan holds 20, which the level-1 row's power of 10 wears down in two hits, so the
        // pair takes exactly that row's four hits. Both therefore break under either setting, and
        // the result alone tells the runs apart.
        LevelObject* a = AddReal(ObjectType::Sedan_2x1, 1, 10, 20, 8);
        LevelObject* b = AddReal(ObjectType::Sedan_2x1, 1, 14, 20, 8);
        AddChest(1, 18);
        manager->ThrowAll();
        RunToDecision();
        EXPECT_TRUE(a->IsDestroyed());
        EXPECT_TRUE(b->IsDestroyed());
        EXPECT_EQ(Result(), c.result) << "only unlimited hits carry the one-hit hook to the chest";
        // Guards the index on the next line: an empty list stops the test here instead of being
        // read out of range.
        ASSERT_FALSE(manager->thrownColumns().empty());
        EXPECT_EQ(manager->thrownColumns()[0]->infiniteHitGrants(), 0) << "the reward gave its grant back";
    }
}

// Drives a column directly, without a throw. Grants are counted rather than kept as a flag: two
// grants and one release leave one, so the tip still spends nothing.
TEST(ThrowColumnInfiniteHitTest, EachGrantIsHeldUntilItsOwnerGivesItBack) {
    engine::World world;
    throw_rig::HookColumns hooks;
    HookObject* hook = throw_rig::AddHook(world, hooks, 0, 0, 1, 10, 4);
    ThrowColumnData column({hook});
    auto* tip = hook->GetDragObjectTipModelController();
    // Tries to spend one of the tip's 4 hits and tells whether the count really fell. A successful
    // call uses the hit up.
    auto spends = [tip] {
        const int before = tip->hitTimes();
        tip->DecreaseHit();
        return tip->hitTimes() < before;
    };
    column.SetInfiniteHit(true);
    column.SetInfiniteHit(true);
    column.SetInfiniteHit(false);  // the first reward is done
    EXPECT_FALSE(spends()) << "the second reward still flies";
    column.SetInfiniteHit(false);
    EXPECT_TRUE(spends());
    // The count must stop at 0. If it fell to -1, the grant on the next line would bring it back
    // to 0 and the tip would spend a hit.
    column.SetInfiniteHit(false);  // one release too many takes nothing away
    column.SetInfiniteHit(true);
    EXPECT_FALSE(spends());
}

TEST_F(IceCubeThrowTest, AFireworkFreedFromTheIceClearsTheOuterLanes) {
    Build(true);
    AddHook(2, 0, 10, 2);
    LevelObject* block = AddReal(ObjectType::IceCube, 2, 6, 10, 0, "5;41");
    // Power 5000 rules out the tip's 10 as the cause of the loss. The two rewards of 25 make up
    // the expected 50, so both outer lanes must have paid.
    LevelObject* left = AddReal(ObjectType::Truck_3x1, 0, 6, 5000, 25);
    LevelObject* right = AddReal(ObjectType::Truck_3x1, 4, 6, 5000, 25);
    AddChest(2, 16);
    manager->ThrowAll();
    RunToDecision();
    EXPECT_TRUE(block->IsDestroyed());
    EXPECT_TRUE(left->IsDestroyed());
    EXPECT_TRUE(right->IsDestroyed());
    EXPECT_EQ(currency->inGameMoney(), 50);
    EXPECT_EQ(Result(), "complete");
}

TEST_F(IceCubeThrowTest, AChestInTheIceIsPulledInWithTheLane) {
    Build(true);
    int piggyChests = 0;
    // Declared after the counter that its handler refers to, so the token is destroyed before the
    // counter is.
    auto token = CollectedBoardObjects::OnPiggyBankChest.Subscribe([&](glm::vec3, int n) { piggyChests += n; });
    AddHook(0, 0, 10, 2);
    LevelObject* block = AddReal(ObjectType::IceCube, 0, 6, 10, 0, "1;5");
    // Read before the throw: the block's power is already settled when it is placed, so the hook
    // it is measured against has to be added first.
    EXPECT_FLOAT_EQ(block->GetObjectPower(), 2.5f) << "the best hook's 10 ÷ 4";
    // The prize exists while the ice is still whole, which lets the test keep hold of the crate
    // and follow it through the pull.
    LevelObject* crate = Ice(block)->prize();
    ASSERT_NE(crate, nullptr);
    AddChest(0, 14);
    manager->ThrowAll();
    RunToDecision();
    EXPECT_TRUE(crate->IsHooked()) << "the tip passed it on its way";
    EXPECT_EQ(piggyChests, 1) << "no board here: the crate's chest goes to the piggy bank";
    EXPECT_FALSE(crate->gameObject().activeSelf());
    EXPECT_EQ(Result(), "complete");
}

}  // namespace
