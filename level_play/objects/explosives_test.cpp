/*
 * Sets off each kind of explosive among objects placed around it and checks who is hurt, what is
 * paid and what a reset brings back. SetOff breaks an explosive in one call, while the acid barrel
 * is also worn down hit by hit with DecreasePower. Spawn gives an object its kind, power, income
 * and place, and Remote supplies tuned values. Several tests run a table of cases in one body and
 * rebuild the fixture for each row, so pointers from one row must not be used in the next. The
 * acid settings and the vehicle ranking are checked as plain values, with nothing spawned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/renderer.h"
#include "level_play/level_manager.h"
#include "level_play/objects/acid_barrel_level_object_handler.h"
#include "level_play/objects/basic_level_object_handler.h"
#include "level_play/objects/firework_controller.h"
#include "level_play/objects/firework_level_object_handler.h"
#include "level_play/objects/objects_test_support.h"
#include "level_play/objects/tnt_level_object_handler.h"
#include "level_play/objects/vehicle_ranking.h"

namespace {

using Anim = LevelObject::AnimationType;

class ExplosivesTest : public ObjectsTest {
protected:
    // Breaks the explosive the way a tip passing it does.
    static void SetOff(LevelObject* explosive) { explosive->SetDestroyed(false, false); }

    // A level manager on the shipped power table, for replacements.
    void AddLevelManager() {
        auto* manager = world->CreateGameObject("LevelManager")->AddComponent<LevelManager>();
        manager->Initialize();
    }
};

TEST_F(ExplosivesTest, TntTakesItsMultiplierOfEveryVehicleInReachAndBlowsThemUpOnlyAtOne) {
    struct Case {
        const char* multiplier;
        float left;
        bool destroyed;
        int paid;
    };
    // At 0.25 the car of power 100 loses 25 and keeps 75; of these rows only the multiplier of 1
    // empties it, and an emptied car pays its 10.
    const Case cases[] = {{"1", 0.f, true, 10}, {"0.5", 50.f, false, 0}, {"0.25", 75.f, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        // gtest has already run SetUp once, so each row tears down first; that keeps the pairs
        // matched, the last SetUp being closed by gtest's own TearDown.
        TearDown();
        SetUp();
        Remote({{"tnt_power_multiplier", c.multiplier}, {"shredder_active", "true"}});
        // The car at 2 is in reach and the one at 6 is not. The crate is as near as the first car,
        // so its untouched power shows the layer at work and not the distance.
        LevelObject* near = Spawn(ObjectType::Sedan_2x1, 100, 10, "", {2, 0, 0});
        LevelObject* far = Spawn(ObjectType::Sedan_2x1, 100, 10, "", {6, 0, 0});
        LevelObject* crate = Spawn(ObjectType::prfb_chest_level_01, 5, 0, "", {-2, 0, 0});
        LevelObject* tnt = Spawn(ObjectType::Tnt, 1, 0);
        SetOff(tnt);
        EXPECT_FLOAT_EQ(near->GetObjectPower(), c.left);
        EXPECT_EQ(near->IsDestroyed(), c.destroyed);
        EXPECT_EQ(money(), c.paid) << "a blown-up vehicle pays its income";
        EXPECT_FLOAT_EQ(far->GetObjectPower(), 100.f) << "out of reach";
        EXPECT_FLOAT_EQ(crate->GetObjectPower(), 5.f) << "crates are not on the vehicle layer";
    }
}

TEST_F(ExplosivesTest, TntReachesAtMostSixCollidersOnceUntilItsReset) {
    Remote({{"shredder_active", "true"}});
    // Eight cars all round, two more than one explosion takes. They are spawned in this order, and
    // the check by index below counts on the first six being found first.
    const glm::vec3 ring[] = {{2, 0, 0},  {-2, 0, 0},  {0, 0, 2},   {0, 0, -2.5f},
                              {2, 0, 2.5f}, {-2, 0, 2.5f}, {2, 0, -2}, {-2, 0, -2}};
    std::vector<LevelObject*> cars;
    for (const auto& at : ring) cars.push_back(Spawn(ObjectType::CarBase_1x1, 50, 0, "", at));
    LevelObject* tnt = Spawn(ObjectType::Tnt, 1, 0);
    auto* handler = dynamic_cast<TntLevelObjectHandler*>(tnt->GetUtility());
    ASSERT_NE(handler, nullptr);
    SetOff(tnt);
    int hit = 0;
    for (size_t i = 0; i < cars.size(); ++i) {
        if (cars[i]->IsDestroyed()) ++hit;
        EXPECT_EQ(cars[i]->IsDestroyed(), i < 6) << "the buffer holds the first six found";
    }
    EXPECT_EQ(hit, 6);
    EXPECT_TRUE(handler->isExploded());
    ASSERT_NE(handler->particle(), nullptr) << "the explosion is made under the TNT";

    // The cars stand again but the TNT is not reset yet, so a second zero shows that it goes off
    // once.
    for (auto* car : cars) car->OnReset();
    tnt->OnPowerZero();  // zero power again, before the reset: nothing
    EXPECT_FALSE(cars[0]->IsDestroyed());
    tnt->OnReset();
    world->StepFrames(1);
    EXPECT_EQ(handler->particle(), nullptr) << "the reset takes the effect away";
    SetOff(tnt);
    EXPECT_TRUE(cars[0]->IsDestroyed()) << "armed again by the reset";
}

TEST_F(ExplosivesTest, RocketHitListKeepsThreeSlotsAndSharesTheFourth) {
    LevelObject* firework = Spawn(ObjectType::FireworkHorizontal, 1, 0);
    auto* handler = dynamic_cast<FireworkLevelObjectHandler*>(firework->GetUtility());
    ASSERT_NE(handler, nullptr);
    ASSERT_EQ(handler->rockets().size(), 2u);
    FireworkController* rocket = handler->rockets()[0].get();
    std::vector<engine::BoxCollider*> c;
    for (int i = 0; i < 6; ++i)
        c.push_back(world->CreateGameObject("c" + std::to_string(i))->AddComponent<engine::BoxCollider>());
    // One call to AddArray: which collider goes in, the expected result, and the expected
    // arrayIndex afterwards.
    struct Step {
        int collider;
        bool stored;
        int nextIndex;
    };
    // Colliders 0, 1 and 2 take slots 0 to 2 and the index stops at 3. From there 3 and 4 keep
    // replacing each other in slot 3, so 3 is stored anew once 4 has taken its place. A repeat of
    // 0 or 1 is refused, as they are still held.
    const Step steps[] = {{0, true, 1}, {0, false, 1}, {1, true, 2}, {2, true, 3}, {3, true, 3},
                          {4, true, 3}, {3, true, 3},  {4, true, 3}, {1, false, 3}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rocket->AddArray(c[static_cast<size_t>(steps[i].collider)]), steps[i].stored);
        EXPECT_EQ(rocket->arrayIndex(), steps[i].nextIndex);
    }
    EXPECT_EQ(rocket->hitObjects()[0].get(), c[0]);
    EXPECT_EQ(rocket->hitObjects()[2].get(), c[2]);
    EXPECT_EQ(rocket->hitObjects()[3].get(), c[4]) << "later ones overwrite the last slot";
}

TEST_F(ExplosivesTest, FiredRocketsBlowUpWhatTheyCrossAndTheResetBringsThemBack) {
    struct Case {
        ObjectType kind;
        glm::vec3 inPath;
        glm::vec3 outOfPath;
    };
    // Rockets fly both ways along one axis. A van at x -6 lies within the 10 of the horizontal
    // kind, one at z 6 within the 8 of the vertical kind; the spared van stands on the axis the
    // rockets do not use.
    const Case cases[] = {{ObjectType::FireworkHorizontal, {-6, 0, 0}, {0, 0, 6}},
                          {ObjectType::FireworkVertical, {0, 0, 6}, {-6, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ObjectTypeName(c.kind));
        TearDown();
        SetUp();
        // The 0.5 is there to be ignored: a van of power 100 is destroyed outright and pays its
        // full 20.
        Remote({{"shredder_active", "true"}, {"firework_power_multiplier", "0.5"}});
        LevelObject* hit = Spawn(ObjectType::Van_2x1, 100, 20, "", c.inPath);
        LevelObject* spared = Spawn(ObjectType::Van_2x1, 100, 20, "", c.outOfPath);
        LevelObject* firework = Spawn(c.kind, 1, 0);
        auto* handler = dynamic_cast<FireworkLevelObjectHandler*>(firework->GetUtility());
        SetOff(firework);
        EXPECT_FALSE(firework->GetComponent<engine::BoxCollider>()->enabled()) << "its own collider goes off";
        world->StepFrames(60);
        EXPECT_TRUE(hit->IsDestroyed()) << "destroyed whatever the multiplier";
        EXPECT_EQ(money(), 20);
        EXPECT_FALSE(spared->IsDestroyed());

        const glm::vec3 rest = handler->rockets()[0]->transform().position();
        firework->OnReset();
        hit->OnReset();
        EXPECT_FALSE(handler->rockets()[0]->isFlying());
        EXPECT_TRUE(handler->rockets()[0]->gameObject().activeSelf());
        EXPECT_TRUE(firework->GetComponent<engine::BoxCollider>()->enabled());
        EXPECT_NE(handler->rockets()[0]->transform().position(), rest) << "back on the firework";
        world->StepFrames(30);
        EXPECT_FALSE(hit->IsDestroyed()) << "a rocket left out on its path hits nothing after the retry";
    }
}

TEST_F(ExplosivesTest, GoldenBombGildsOnlyStandingVehiclesOfTheBasicKinds) {
    Remote({{"shredder_active", "false"}});
    // Four neighbours for four situations: a shielded vehicle, a crate, a vehicle with power 0 and
    // one at 7, out of reach. The first is the one that turns gold.
    LevelObject* shielded = Spawn(ObjectType::prfb_2x1_van_shield, 50, 10, "1", {2, 0, 0});
    LevelObject* crate = Spawn(ObjectType::prfb_chest_level_01, 5, 0, "", {-2, 0, 0});
    LevelObject* broken = Spawn(ObjectType::Sedan_2x1, 0, 10, "", {0, 0, 2});
    LevelObject* far = Spawn(ObjectType::Sedan_2x1, 50, 10, "", {7, 0, 0});
    LevelObject* bomb = Spawn(ObjectType::GoldenBomb, 1, 0);
    SetOff(bomb);
    auto gold = [](LevelObject* o) {
        auto* basic = dynamic_cast<BasicLevelObjectHandler*>(o->GetUtility());
        return basic && basic->IsGold();
    };
    EXPECT_TRUE(gold(shielded));
    EXPECT_FALSE(gold(broken)) << "no power left";
    EXPECT_FALSE(gold(far));
    EXPECT_FLOAT_EQ(crate->GetObjectPower(), 5.f);
    // A gold vehicle pays three times its income when shredded.
    shielded->DecreasePower(100, Anim::Punch);
    shielded->DecreasePower(100, Anim::Punch);
    EXPECT_EQ(money(), 30);
}

// The steps are percentages, so the test scales them to the bus: with power 200, 87.5 means 175.
struct MeltCase {
    const char* config;  // ACID_CONFIG, empty for none
    std::vector<float> percentSteps;  // of start power, after each melt step
    bool destroyed;
};

TEST_F(ExplosivesTest, AcidMeltsItsNeighboursOnItsScheduleAndLeavesItselfOut) {
    // The first row loses 20 points a step until nothing is left. The second takes half in 1 /
    // 0.25 = 4 steps, 50 / 4 = 12.5 points each, and leaves the bus standing.
    const MeltCase cases[] = {
        {"", {80, 60, 40, 20, 0}, true},
        {R"({"damageRatio":0.5,"duration":1,"hitDelay":0.25})", {87.5f, 75, 62.5f, 50}, false},
    };
    for (const MeltCase& c : cases) {
        SCOPED_TRACE(c.config);
        TearDown();
        SetUp();
        Remote({{"shredder_active", "true"}, {"acid_config", c.config}});
        LevelObject* car = Spawn(ObjectType::Bus_4x1, 200, 10, "", {2, 0, 0});
        LevelObject* barrel = Spawn(ObjectType::AcidBarrel, 3, 0);
        auto* acid = dynamic_cast<AcidBarrelLevelObjectHandler*>(barrel->GetUtility());
        const float delay = acid->config().hitDelay;
        for (int hit = 0; hit < 3; ++hit) barrel->DecreasePower(1, Anim::Punch);
        ASSERT_TRUE(acid->isMelting());
        EXPECT_TRUE(barrel->IsExploded());
        // Half a delay first, then whole ones: the checks fall midway between two steps of the
        // melt and not on the edge of one.
        world->Step(delay / 2);
        EXPECT_FLOAT_EQ(car->GetObjectPower(), 200.f) << "a first punch without damage";
        world->Step(delay);  // the materials and the first step
        for (size_t i = 0; i < c.percentSteps.size(); ++i) {
            EXPECT_NEAR(car->GetObjectPower(), 2.f * c.percentSteps[i], 1.f) << "step " << i;
            world->Step(delay);
        }
        world->StepFrames(30);
        EXPECT_FALSE(acid->isMelting());
        EXPECT_EQ(car->IsDestroyed(), c.destroyed);
        EXPECT_FALSE(barrel->IsDestroyed()) << "the barrel is not among what it melts";
        auto* body = car->transform().Find("Body")->gameObject().GetComponent<engine::MeshRenderer>();
        EXPECT_EQ(body->sharedMaterial()->name, "AcidVehicle");
    }
}

TEST_F(ExplosivesTest, AcidBarrelTakesItsHitsAsShieldsWithDents) {
    LevelObject* barrel = Spawn(ObjectType::AcidBarrel, 3, 0);
    auto* acid = dynamic_cast<AcidBarrelLevelObjectHandler*>(barrel->GetUtility());
    auto* mesh = barrel->transform().Find("Barrel")->gameObject().GetComponent<engine::SkinnedMeshRenderer>();
    const float dents[] = {100.f / 3, 200.f / 3, 100.f};
    for (int hit = 0; hit < 3; ++hit) {
        SCOPED_TRACE(hit);
        EXPECT_TRUE(barrel->HasShield());
        // The size of the blow does not matter: a million takes off one hit, and power goes 2, 1,
        // 0.
        barrel->DecreasePower(1000000, Anim::Punch);
        EXPECT_FLOAT_EQ(barrel->GetObjectPower(), static_cast<float>(2 - hit)) << "power is the hits left";
        EXPECT_NEAR(mesh->GetBlendShapeWeight(0), dents[hit], 1e-3f);
    }
    EXPECT_FALSE(barrel->HasShield());
    EXPECT_FALSE(mesh->enabled()) << "burst";
    barrel->DecreasePower(5, Anim::Punch);
    EXPECT_FLOAT_EQ(barrel->GetObjectPower(), 0.f) << "no hits below zero";
    barrel->OnReset();
    EXPECT_EQ(acid->hitsLeft(), 3);
    EXPECT_TRUE(mesh->enabled());
    EXPECT_EQ(mesh->GetBlendShapeWeight(0), 0.f);
}

TEST_F(ExplosivesTest, AResetStopsTheMeltAndAWeakerObjectIsLeftAsItIs) {
    Remote({{"shredder_active", "true"}});
    LevelObject* car = Spawn(ObjectType::Bus_4x1, 100, 10, "", {2, 0, 0});
    LevelObject* barrel = Spawn(ObjectType::AcidBarrel, 3, 0);
    auto* acid = dynamic_cast<AcidBarrelLevelObjectHandler*>(barrel->GetUtility());
    SetOff(barrel);
    world->Step(0.45f);  // the first step: 80
    EXPECT_NEAR(car->GetObjectPower(), 80.f, 0.5f);
    // The next target is 60, well above 10. A melt that set the power instead of lowering it would
    // heal the car here.
    car->SetCurrentPower(10.f);  // lost power elsewhere, below the next targets
    world->Step(0.2f);
    EXPECT_FLOAT_EQ(car->GetObjectPower(), 10.f) << "a target above the power takes nothing";

    // The barrel is reset before the car, so no melt step can touch the car's restored power.
    barrel->OnReset();
    car->OnReset();
    EXPECT_FALSE(acid->isMelting());
    world->StepFrames(120);
    EXPECT_FLOAT_EQ(car->GetObjectPower(), 100.f) << "the retried lane does not melt";
    EXPECT_FALSE(car->IsDestroyed());
}

TEST_F(ExplosivesTest, OutsideAcidNumbersAreHeldToWhatTheMeltCanUse) {
    // Each field is out of range in its own way: a delay of 0 becomes 0.2, a ratio of 7 becomes 1,
    // a duration of -1 becomes 0 and a hit count of 0 becomes 1.
    AcidBarrelConfig c;
    c.hitDelay = 0.f;
    c.damageRatio = 7.f;
    c.duration = -1.f;
    c.hitCount = 0;
    const AcidBarrelConfig s = c.Sanitized();
    EXPECT_FLOAT_EQ(s.hitDelay, 0.2f);
    EXPECT_FLOAT_EQ(s.damageRatio, 1.f);
    EXPECT_FLOAT_EQ(s.duration, 0.f);
    EXPECT_EQ(s.hitCount, 1);
}

TEST(VehicleRankingTest, BombsMoveAVehicleOneRankUpOrToTheLowest) {
    // An empty result means the bomb leaves the vehicle's kind as it is.
    struct Case {
        ObjectType from;
        bool downgrade;
        std::optional<ObjectType> to;
    };
    // Up means the next rank, down means straight to the bottom: Bus_4x1 drops to CarBase_1x1 at
    // once. The lowest kind cannot go further down, and prfb_2x1_sedan_v1 can go down but not up.
    const Case cases[] = {
        {ObjectType::Bus_4x1, false, ObjectType::TruckTank_5x1},
        {ObjectType::CarBase_1x1, false, ObjectType::Compact_2x1},
        {ObjectType::prfb_2x1_sedan_v1, false, std::nullopt},
        {ObjectType::Bus_4x1, true, ObjectType::CarBase_1x1},
        {ObjectType::prfb_2x1_sedan_v1, true, ObjectType::CarBase_1x1},
        {ObjectType::Compact_2x1, true, ObjectType::CarBase_1x1},
        {ObjectType::CarBase_1x1, true, std::nullopt},
        {ObjectType::Tank_4x2, false, std::nullopt},
        {ObjectType::prfb_2x1_van_shield, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ObjectTypeName(c.from) + (c.downgrade ? " down" : " up"));
        EXPECT_EQ(vehicle_ranking::BombResult(c.from, c.downgrade), c.to);
    }
    EXPECT_EQ(vehicle_ranking::VehicleRanking.front(), ObjectType::CarBase_1x1);
    EXPECT_EQ(*vehicle_ranking::RankOf(ObjectType::Van_2x1), 8);
}

TEST_F(ExplosivesTest, VehicleBombsReplaceTheirNeighboursAndPunchThemTowardsTheBomb) {
    struct Case {
        ObjectType bomb;
        ObjectType vehicle;
        std::optional<ObjectType> becomes;
    };
    const Case cases[] = {{ObjectType::DowngradeBomb, ObjectType::Bus_4x1, ObjectType::CarBase_1x1},
                          {ObjectType::DowngradeBomb, ObjectType::CarBase_1x1, std::nullopt},
                          {ObjectType::UpgradeBomb, ObjectType::Sedan_2x1, ObjectType::Pickup_2x1},
                          {ObjectType::UpgradeBomb, ObjectType::prfb_2x1_sedan_v1, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ObjectTypeName(c.bomb) + " " + ObjectTypeName(c.vehicle));
        TearDown();
        SetUp();
        AddLevelManager();
        LevelObject* car = Spawn(c.vehicle, 30, 10, "", {2, 0, 0});
        LevelObject* bomb = Spawn(c.bomb, 1, 0);
        SetOff(bomb);
        EXPECT_EQ(car->GetCloneObject(), nullptr) << "0.1 s of real time first";
        // Just past the 0.1 s wait after which the replacement is made.
        world->Step(0.11f);
        // The car stays the object that is hit and reset, and the new kind hangs on it as a clone;
        // the new power is read from the car, not the clone.
        LevelObject* clone = car->GetCloneObject();
        if (c.becomes) {
            ASSERT_NE(clone, nullptr);
            EXPECT_EQ(clone->GetObjectType(), *c.becomes);
            EXPECT_TRUE(clone->IsObjectClone());
            const auto* row = LevelManager::Instance()->GetObjectPowerData(*c.becomes);
            EXPECT_FLOAT_EQ(car->GetObjectPower(), static_cast<float>(row->ObjectBasePower)) << "the new kind's base power";
        } else {
            EXPECT_EQ(clone, nullptr);
            EXPECT_FLOAT_EQ(car->GetObjectPower(), 30.f);
        }
        // The bomb is at x 0 and the car at 2. The smallest x over 40 frames is kept, so a punch
        // that swings back still shows.
        float nearest = 2.f;
        for (int frame = 0; frame < 40; ++frame) {
            world->Step(kFrame);
            nearest = std::min(nearest, car->transform().position().x);
        }
        EXPECT_LT(nearest, 1.8f) << "punched towards the bomb";
        car->OnReset();
        EXPECT_EQ(car->GetCloneObject(), nullptr);
    }
}

}  // namespace
