// Throws into small lanes of real explosive templates with real tips.
#include <gtest/gtest.h>

#include <string>

#include "foundation/currency_manager.h"
#include "level_play/objects/level_object_templates.h"
#include "level_play/throw/throw_test_support.h"

namespace {

// Runs each throw with a currency manager in the world and the real object templates registered,
// so both destruction and payout can be checked. The lane must be complete before ThrowAll, and
// RunToDecision must come before the final checks.
class ExplosivesThrowTest : public throw_test::ThrowTest {
public:
    void SetUp() override {
        ThrowTest::SetUp();
        currency = world->CreateGameObject("CurrencyManager")->AddComponent<CurrencyManager>();
        RegisterLevelObjectTemplates();
    }

    int money() const { return currency->inGameMoney(); }

    CurrencyManager* currency = nullptr;
};

TEST_F(ExplosivesThrowTest, ATipSetsTntOffWithoutAHitAndTheBlastClearsTheNextLane) {
    Build(true);
    HookObject* hook = AddHook(0, 0, 10, 1);
    AddReal(ObjectType::Tnt, 0, 6, 1);
    // Power 1000 is far beyond the tip's 10, so only the blast can explain its loss. Both vans
    // carry a reward of 40: the expected total of 40 means exactly one was paid for, where two
    // would give 80.
    LevelObject* strong = AddReal(ObjectType::Van_2x1, 1, 6, 1000, 40);
    LevelObject* beyond = AddReal(ObjectType::Van_2x1, 3, 6, 1000, 40);
    AddChest(0, 14);
    manager->ThrowAll();
    RunToDecision();
    EXPECT_TRUE(strong->IsDestroyed()) << "a van no hook could break";
    EXPECT_FALSE(beyond->IsDestroyed());
    EXPECT_EQ(money(), 40);
    EXPECT_EQ(Tip(hook)->hitTimes(), 1) << "the TNT cost the tip no hit";
    EXPECT_EQ(Result(), "complete");
}

TEST_F(ExplosivesThrowTest, RocketsOfAHitFireworkBlowUpBothOuterLanes) {
    Build(true);
    AddHook(2, 0, 10, 1);
    AddReal(ObjectType::FireworkHorizontal, 2, 6, 1);
    LevelObject* left = AddReal(ObjectType::Truck_3x1, 0, 6, 5000, 25);
    LevelObject* right = AddReal(ObjectType::Truck_3x1, 4, 6, 5000, 25);
    // Shares the right truck's lane but stands further on, at 12 instead of 6. It bounds the
    // rockets' reach: its 25 would lift the total from 50 to 75.
    LevelObject* behind = AddReal(ObjectType::Truck_3x1, 4, 12, 5000, 25);
    AddChest(2, 16);
    manager->ThrowAll();
    RunToDecision();
    EXPECT_TRUE(left->IsDestroyed());
    EXPECT_TRUE(right->IsDestroyed());
    EXPECT_FALSE(behind->IsDestroyed());
    EXPECT_EQ(money(), 50);
    EXPECT_EQ(Result(), "complete");
}

TEST_F(ExplosivesThrowTest, AGildedVehicleBrokenByTheSameTipPaysTripleAtTheShredder) {
    Build(true);
    AddHook(0, 0, 10, 2);
    AddReal(ObjectType::GoldenBomb, 0, 6, 1);
    // Power 5 is within reach of the tip's 10, so the tip itself breaks the car. Its reward of 10
    // is paid three times over, giving 30.
    LevelObject* car = AddReal(ObjectType::Sedan_2x1, 0, 8, 5, 10);
    AddChest(0, 14);
    manager->ThrowAll();
    RunToDecision();
    EXPECT_TRUE(car->IsDestroyed());
    EXPECT_EQ(money(), 30);
    EXPECT_EQ(Result(), "complete");
}

TEST_F(ExplosivesThrowTest, AnAcidBarrelTakesThreeHitsThenMeltsTheLaneBeside) {
    Build(false);
    HookObject* hook = AddHook(0, 0, 1000, 5);
    LevelObject* barrel = AddReal(ObjectType::AcidBarrel, 0, 6, 3);
    LevelObject* bus = AddReal(ObjectType::Bus_4x1, 1, 6, 100000, 80);
    AddChest(0, 14);
    manager->ThrowAll();
    // Stops at the pull to read the barrel and the tip's hits there; the bus is checked later, at
    // the decision. Of the tip's 5 hits, 3 go on the shield and 1 on the break, leaving 1.
    ASSERT_TRUE(RunToPull());
    EXPECT_TRUE(barrel->IsDestroyed());
    EXPECT_EQ(Tip(hook)->hitTimes(), 1) << "three shield hits and the break, whatever the tip's power";
    RunToDecision();
    EXPECT_TRUE(bus->IsDestroyed()) << "melted";
    EXPECT_EQ(money(), 80);
    EXPECT_EQ(Result(), "complete");
}

TEST_F(ExplosivesThrowTest, AVehicleBombDecidesWhetherTheTipBesideItBreaksTheVehicle) {
    struct Case {
        ObjectType bomb;
        ObjectType vehicle;
        float power;
        uint64_t tip;  // enough for the vehicle only as the bomb leaves it, or only as it was
        ObjectType becomes;
        bool broken;
    };
    // A tip of 10 cannot break the bus at 160, so that break needs the downgrade first. A tip of 9
    // matches the sedan's 9, so its survival needs the upgrade first.
    const Case cases[] = {{ObjectType::DowngradeBomb, ObjectType::Bus_4x1, 160, 10, ObjectType::CarBase_1x1, true},
                          {ObjectType::UpgradeBomb, ObjectType::Sedan_2x1, 9, 9, ObjectType::Pickup_2x1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ObjectTypeName(c.bomb));
        // GoogleTest calls SetUp and TearDown once per test, so the loop runs the pair itself to
        // give each case a fresh world. The last case is torn down by the framework.
        TearDown();
        SetUp();
        Build(true);
        levels->Initialize();  // the shipped power table, for the replacement
        AddHook(0, 0, 10, 1);
        HookObject* beside = AddHook(1, 0, c.tip, 1);
        AddReal(c.bomb, 0, 6, 1);
        // A reward of 0 on the original means that any money counted below comes from the
        // replacement's row.
        LevelObject* vehicle = AddReal(c.vehicle, 1, 8, c.power, 0);
        AddChest(0, 14);
        manager->ThrowAll();
        RunToDecision();
        ASSERT_NE(vehicle->GetCloneObject(), nullptr);
        EXPECT_EQ(vehicle->GetCloneObject()->GetObjectType(), c.becomes);
        const auto* row = levels->GetObjectPowerData(c.becomes);
        // Asked of the original object rather than its clone, so breaking the replacement must
        // show on the vehicle the test placed.
        EXPECT_EQ(vehicle->IsDestroyed(), c.broken) << "a power-" << c.tip << " tip against the new kind's " << row->ObjectBasePower;
        EXPECT_EQ(Tip(beside)->hitTimes(), 0);
        EXPECT_EQ(money(), c.broken ? row->Reward : 0) << "the replacement pays its own kind's reward";
        EXPECT_EQ(Result(), "complete");
    }
}

}  // namespace
