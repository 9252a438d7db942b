/*
 * Drives level object handlers through spawned objects and checks power, dents, shields, payouts,
 * resets and boss health. The tests hit an object with DecreasePower, step the world's frames
 * where an animation has to settle, then read the renderers, the parts and the money. BossTest
 * adds a level number and a boss table on top of ObjectsTest, and its tests spawn the boss only
 * after that set-up, because the boss takes its power from the table when it is spawned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rect_transform.h"
#include "engine/renderer.h"
#include "engine/ui_text.h"
#include "level_play/boss_manager.h"
#include "level_play/objects/basic_level_object_handler.h"
#include "level_play/objects/boss_vehicle_level_object_handler.h"
#include "level_play/objects/level_object_destroyer_controller.h"
#include "level_play/objects/objects_test_support.h"
#include "level_play/objects/resettable_object.h"
#include "level_play/objects/shield_basic_level_object_handler.h"

namespace {

using Anim = LevelObject::AnimationType;

engine::SkinnedMeshRenderer* BodyOf(LevelObject* object) {
    return object->transform().Find("Body")->gameObject().GetComponent<engine::SkinnedMeshRenderer>();
}

// 150 of 200 power is lost, which is 75%, so the body's blend shape must settle at 75 after the
// frames have run.
TEST_F(ObjectsTest, DentFollowsTheDamageAndPicksTheHitEffect) {
    Remote({{"car_particle_enable", "true"}});
    LevelObject* car = Spawn(ObjectType::Sedan_2x1, 200, 10);
    car->DecreasePower(150, Anim::Punch);
    EXPECT_EQ(car->GetObjectPower(), 50.f);
    world->StepFrames(40);
    EXPECT_NEAR(BodyOf(car)->GetBlendShapeWeight(0), 75.f, 1e-3f);
    ASSERT_FALSE(requestedEffects.empty());
    EXPECT_EQ(requestedEffects.back(), "CarHitParticle2");
    EXPECT_FALSE(car->IsDestroyed());
}

// A hit of exactly the remaining power is enough to break the vehicle. Outside shredder mode the
// body is swapped for its parts and the money paid within the same call, so no frame is stepped
// here.
TEST_F(ObjectsTest, EqualHitBreaksTheVehicleApart) {
    SetShredderMode(false);
    LevelObject* car = Spawn(ObjectType::Van_2x1, 100, 10);
    car->DecreasePower(100, Anim::Punch);
    EXPECT_EQ(car->GetObjectPower(), 0.f);
    auto* destroyer = car->GetComponent<LevelObjectDestroyerController>();
    ASSERT_NE(destroyer, nullptr);
    EXPECT_FALSE(destroyer->GetParentRenderer()->enabled()) << "body hidden";
    ASSERT_EQ(destroyer->bodyParts().size(), 4u);
    for (auto* part : destroyer->bodyParts()) EXPECT_TRUE(part->gameObject().activeSelf());
    EXPECT_EQ(money(), 10);
}

// Breaking alone changes neither the look nor the money in shredder mode; both wait for the end of
// the pull.
TEST_F(ObjectsTest, ShredderModeVehicleWaitsForThePullThenShredsAndPays) {
    SetShredderMode(true);
    LevelObject* car = Spawn(ObjectType::CarBase_1x1, 50, 15, "", glm::vec3(0, 0, -1.5f));
    auto* destroyer = car->GetComponent<LevelObjectDestroyerController>();
    car->DecreasePower(50, Anim::Punch);
    world->StepFrames(30);
    EXPECT_TRUE(destroyer->GetParentRenderer()->enabled()) << "broken, but left whole in the lane";
    EXPECT_EQ(money(), 0);

    car->Pull();              // 4 units at 1 s each, then the 1 s shredder run
    // 310 frames after the pull the vehicle is still sinking and unpaid; after 20 more, at frame
    // 330, it is done. The payout has to fall between the two.
    world->StepFrames(4 * 60 + 60 + 10);
    EXPECT_TRUE(car->IsShredder()) << "still sinking into the shredder";
    EXPECT_EQ(money(), 0);
    world->StepFrames(20);
    EXPECT_FALSE(car->IsShredder());
    EXPECT_EQ(money(), 15);
    EXPECT_FALSE(destroyer->GetParentRenderer()->enabled());
    EXPECT_NEAR(car->transform().position().z, 8.f, 1e-3f);
    EXPECT_NEAR(car->transform().localPosition().y, -2.f, 1e-3f);
}

// One data text with what the handler must make of it. The number of shields and the number of
// pieces shown are separate: "5" gives five shields but three pieces.
struct ShieldCase {
    const char* data;
    int shownPieces;  // of the template's four
    int shields;
    std::vector<float> weights;  // armour weight after each shielded hit
};

TEST_F(ObjectsTest, ShieldsTakeHitsBeforePowerAndBreakOffWithTheLast) {
    // The weight after a hit is the share of shields left: with five shields the first hit leaves
    // 4 / 5, so 80. Text that is no number counts as one shield, and blanks around a number are
    // ignored.
    const ShieldCase cases[] = {
        {"2", 2, 2, {50.f, 0.f}},
        {"5", 3, 5, {80.f, 60.f, 40.f, 20.f, 0.f}},
        {"not a number", 1, 1, {0.f}},
        {" 3 ", 3, 3, {200.f / 3.f, 100.f / 3.f, 0.f}},
    };
    for (const ShieldCase& c : cases) {
        SCOPED_TRACE(c.data);
        LevelObject* car = Spawn(ObjectType::prfb_2x1_sedan_shield, 100, 10, c.data);
        auto* shield = dynamic_cast<ShieldBasicLevelObjectHandler*>(car->GetUtility());
        ASSERT_NE(shield, nullptr);
        EXPECT_EQ(car->GetData(), std::to_string(c.shownPieces));
        EXPECT_EQ(shield->initShieldCount(), c.shields);
        auto* armour = car->transform().Find("ShieldArmor")->gameObject().GetComponent<engine::SkinnedMeshRenderer>();
        for (size_t i = 0; i < c.weights.size(); ++i) {
            EXPECT_TRUE(car->HasShield());
            EXPECT_TRUE(armour->enabled()) << "armour stays until the last shield";
            // Ten times the vehicle's power, so a hit that got past the shield would show at once.
            car->DecreasePower(1000, Anim::Punch);
            EXPECT_EQ(car->GetObjectPower(), 100.f) << "hit " << i;
            world->StepFrames(10);
            EXPECT_NEAR(armour->GetBlendShapeWeight(0), c.weights[i], 1e-3f) << "hit " << i;
        }
        EXPECT_FALSE(car->HasShield());
        EXPECT_FALSE(armour->enabled()) << "the last shield breaks the armour off";
        auto* destroyer = car->GetComponent<LevelObjectDestroyerController>();
        for (auto* part : destroyer->shieldParts()) EXPECT_TRUE(part->gameObject().activeSelf());
        EXPECT_EQ(car->GetData(), std::to_string(c.shownPieces)) << "pieces shown do not change";

        // With the shields gone the same call costs power again: 100 - 30 = 70.
        car->DecreasePower(30, Anim::Punch);
        EXPECT_EQ(car->GetObjectPower(), 70.f);

        // The reset brings back the full shield count, the armour and the power, with the armour's
        // weight at 0 as before the first hit.
        car->OnReset();
        EXPECT_TRUE(car->HasShield());
        EXPECT_EQ(shield->leftShieldCount(), c.shields);
        EXPECT_TRUE(armour->enabled());
        EXPECT_EQ(armour->GetBlendShapeWeight(0), 0.f);
        EXPECT_EQ(car->GetObjectPower(), 100.f);
    }
}

TEST_F(ObjectsTest, GoldenVehiclePaysTripleUntilTheRetry) {
    SetShredderMode(false);
    LevelObject* car = Spawn(ObjectType::Muscle_2x1, 20, 10);
    auto* basic = dynamic_cast<BasicLevelObjectHandler*>(car->GetUtility());
    auto* body = BodyOf(car);
    // Read before SetGold changes it, to compare with after the reset.
    const auto own = body->sharedMaterial();
    basic->SetGold(engine::Material::Create("Gold", glm::vec4(1, 0.8f, 0, 1)));
    car->DecreasePower(20, Anim::Punch);
    // Gold pays 3 × 10. After the reset the vehicle pays its plain 10, so the total becomes 40 and
    // not 60.
    EXPECT_EQ(money(), 30);

    car->OnReset();
    EXPECT_FALSE(basic->IsGold());
    EXPECT_EQ(body->sharedMaterial(), own);
    car->DecreasePower(20, Anim::Punch);
    EXPECT_EQ(money(), 40);
}

TEST_F(ObjectsTest, FailedAttemptPutsTheVehicleBackTogether) {
    SetShredderMode(false);
    LevelObject* car = Spawn(ObjectType::Truck_3x1, 90, 10, "", glm::vec3(-2, 0, -9));
    auto* destroyer = car->GetComponent<LevelObjectDestroyerController>();
    // The parts' places and sizes are noted before the break, since the flight changes them.
    std::vector<glm::vec3> starts;
    std::vector<glm::vec3> scales;
    for (auto* part : destroyer->bodyParts()) {
        starts.push_back(part->transform().localPosition());
        scales.push_back(part->transform().localScale());
    }
    // The first hit leaves 30 of 90 and only dents; the second is larger than what is left and
    // breaks the truck.
    car->DecreasePower(60, Anim::Shake);
    car->DecreasePower(60, Anim::Punch);
    world->StepFrames(30);  // parts in flight
    // Shows that the parts really left their places; otherwise the checks after the reset would
    // pass without proving anything.
    bool moved = false;
    for (size_t i = 0; i < starts.size(); ++i)
        moved = moved || destroyer->bodyParts()[i]->transform().localPosition() != starts[i];
    EXPECT_TRUE(moved);

    car->OnReset();
    EXPECT_EQ(car->GetObjectPower(), 90.f);
    EXPECT_TRUE(destroyer->GetParentRenderer()->enabled());
    EXPECT_EQ(BodyOf(car)->GetBlendShapeWeight(0), 0.f);
    EXPECT_TRUE(dynamic_cast<BasicLevelObjectHandler*>(car->GetUtility())->firstHit());
    EXPECT_EQ(car->transform().localPosition(), glm::vec3(-2, 0, -9));
    for (size_t i = 0; i < starts.size(); ++i) {
        auto* part = destroyer->bodyParts()[i];
        EXPECT_FALSE(part->gameObject().activeSelf());
        EXPECT_EQ(part->transform().localPosition(), starts[i]);
        EXPECT_EQ(part->transform().localScale(), scales[i]);
    }
    // The reset does not take back the money already paid.
    EXPECT_EQ(money(), 10);
    car->DecreasePower(90, Anim::Punch);
    EXPECT_EQ(money(), 20) << "broken again in the retry, paid again";
}

// The decimal is cut, not rounded: 7346 of 10000 is 73.46% and reads 73.4. A start power of 0 must
// give 0.0 instead of a division by zero.
TEST(BossHealthText, ShowsWholePercentAndOneTruncatedDecimal) {
    struct Case {
        float power, start;
        const char* text;
    };
    const Case cases[] = {
        {7346.f, 10000.f, "73<size=60%>.4<size=80%>%"},
        {10000.f, 10000.f, "100<size=60%>.0<size=80%>%"},
        {0.f, 10000.f, "0<size=60%>.0<size=80%>%"},
        {6500.f, 10000.f, "65<size=60%>.0<size=80%>%"},
        {1.f, 3.f, "33<size=60%>.3<size=80%>%"},
        {5.f, 0.f, "0<size=60%>.0<size=80%>%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BossVehicleLevelObjectHandler::HealthText(c.power, c.start), c.text) << c.power << "/" << c.start;
}

// Sets up level 7 with a table of two rows, so a boss spawned in these tests must take the row
// with 8000 power and the green model.
class BossTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        VeskPrefAdapter::SetInt("level", 6);  // level number 7
        boss = world->CreateGameObject("BossManager")->AddComponent<BossManager>();
        BossLevels table;
        table.bossLevels = {{5, 10000.f, BossType::ArmoredBus_Orange}, {7, 8000.f, BossType::ArmoredBus_Green}};
        boss->SetBossLevels(table);
    }
    // Null when the object's handler is of another kind.
    BossVehicleLevelObjectHandler* Handler(LevelObject* o) {
        return dynamic_cast<BossVehicleLevelObjectHandler*>(o->GetUtility());
    }
    std::string Text(LevelObject* o) {
        return o->transform().Find("HealthBar/HealthText")->gameObject().GetComponent<engine::Text>()->text();
    }
    float FillWidth(LevelObject* o) {
        return o->transform().Find("HealthBar/Fill")->gameObject().GetComponent<engine::RectTransform>()->sizeDelta().x;
    }
    BossManager* boss = nullptr;
};

// The power of 1 given to Spawn must be replaced by the row's 8000.
TEST_F(BossTest, TakesPowerAndModelFromItsRowAndShowsDamage) {
    LevelObject* bus = Spawn(ObjectType::BossVehicle, 1, 0);
    auto* h = Handler(bus);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(bus->GetObjectPower(), 8000.f);
    EXPECT_EQ(bus->GetStartPower(), 8000.f);
    ASSERT_NE(h->currentBossVehicle(), nullptr);
    EXPECT_EQ(h->currentBossVehicle()->name(), boss->GetBossPrefab(BossType::ArmoredBus_Green));
    EXPECT_FALSE(bus->IsPullable());

    bus->DecreasePower(2000, Anim::Punch);
    world->StepFrames(30);
    // 6000 of 8000 is 75%, and the bar's fill is 150 wide at that point.
    EXPECT_EQ(Text(bus), "75<size=60%>.0<size=80%>%");
    EXPECT_NEAR(FillWidth(bus), 150.f, 1e-3f);
    // GetDamage reports what was lost since the last call, so asking twice in a row gives 0 the
    // second time.
    EXPECT_EQ(h->GetDamage(), 2000);
    EXPECT_EQ(h->GetDamage(), 0) << "nothing new since the last report";

    bus->Pull();
    EXPECT_TRUE(bus->IsShredder()) << "the boss never finishes a shredder step";
}

// 8000 - 3500 leaves 4500, which the reset keeps. The start power stays 8000, so the text shows
// 4500 / 8000 = 56.25%, cut to 56.2.
TEST_F(BossTest, RetryKeepsTheDamageOfTheFailedAttemptButNotAKill) {
    LevelObject* bus = Spawn(ObjectType::BossVehicle, 1, 0);
    bus->DecreasePower(3500, Anim::Shake);
    EXPECT_EQ(Handler(bus)->GetDamage(), 3500);
    bus->OnReset();
    EXPECT_EQ(bus->GetObjectPower(), 4500.f);
    EXPECT_EQ(bus->GetStartPower(), 8000.f);
    EXPECT_EQ(Text(bus), "56<size=60%>.2<size=80%>%");

    bus->DecreasePower(4500, Anim::Punch);
    EXPECT_EQ(bus->GetObjectPower(), 0.f);
    bus->OnReset();
    EXPECT_EQ(bus->GetObjectPower(), 8000.f) << "a boss brought to 0 comes back whole";
}

// With no row to take, the boss keeps the power given to Spawn and gets no model, but its damage
// is still counted.
TEST_F(BossTest, AnEmptyTableKeepsTheTemplatePower) {
    boss->SetBossLevels({});
    LevelObject* bus = Spawn(ObjectType::BossVehicle, 1234, 0);
    EXPECT_EQ(bus->GetObjectPower(), 1234.f);
    EXPECT_EQ(Handler(bus)->currentBossVehicle(), nullptr);
    bus->DecreasePower(234, Anim::Punch);
    EXPECT_EQ(Handler(bus)->GetDamage(), 234);
}

}  // namespace
