/*
 * Drives LevelObject through hits, destruction, pulling, replacement and reset, and checks power,
 * flags, place and money after each step. Bare objects carry a chosen handler or none, so the
 * object's own rules show without a template, while spawned ones test those rules together with
 * the real handlers. CountingHandler records which steps the object calls. Several tests finish
 * with OnReset, because a retry reuses the same object and must find it as it was first set up,
 * income included.
 */
#include "level_play/objects/level_object.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/renderer.h"
#include "level_play/level_manager.h"
#include "level_play/objects/debug_level_object_handler.h"
#include "level_play/objects/objects_test_support.h"
#include "level_play/objects/unbreakable_level_object_handler.h"

namespace {

// The debug kind, counting the steps the object drives it through.
class CountingHandler : public DebugLevelObjectHandler {
public:
    explicit CountingHandler(bool pullable = true) : pullable_(pullable) {}
    // The overrides count and leave out the debug handler's own reaction, so what the tests see
    // comes from LevelObject itself.
    void OnPowerZero() override { ++powerZero; }
    void OnShredderComplete() override { ++shredderComplete; }
    bool IsPullable() override { return pullable_; }
    int powerZero = 0;
    int shredderComplete = 0;

private:
    bool pullable_;
};

class LevelObjectTest : public ObjectsTest {
protected:
    // A bare object with the given handler (none: the template-less case).
    LevelObject* Bare(std::unique_ptr<ILevelObjectHandler> handler, ObjectType type, float power, int income,
                      const glm::vec3& position = glm::vec3(0.f)) {
        auto* go = world->CreateGameObject("Bare");
        auto* body = go->AddComponent<engine::MeshRenderer>();
        // The named material lets a test tell the body's own look from the one put on after a
        // blow-up, and see it come back on reset.
        body->SetSharedMaterial(engine::Material::Create("own"));
        auto* object = go->AddComponent<LevelObject>();
        // Without a handler the object falls back to DebugLevelObjectHandler, which the
        // template-less test below confirms.
        if (handler) object->SetHandler(std::move(handler));
        ObjectConfig config;
        config.ObjectType = type;
        config.SetPosition(position);
        object->Initialize(config, power, income);
        return object;
    }
};

// The index is -x / 2 with halves going to the even neighbour: x = -3 gives 1.5 and rounds to 2, x
// = -5 gives 2.5 and also rounds to 2, x = -1 gives 0.5 and rounds to 0. Rounding halves away from
// zero would turn -5 into 3 and -1 into 1.
TEST_F(LevelObjectTest, GridIndexRoundsHalvesToEven) {
    struct Case {
        float x;
        int index;
    };
    const Case cases[] = {{-4, 2}, {-3, 2}, {-1, 0}, {1, 0}, {3, -2}, {-5, 2}, {-7, 4},
                          {0, 0},  {-8, 4}, {-2, 1}, {-6, 3}, {-4.2f, 2}, {-4.8f, 2}, {5, -2}};
    auto* object = Bare(nullptr, ObjectType::CarBase_1x1, 10, 0);
    for (const Case& c : cases) {
        // One object is moved through the cases, so the index has to come from the current local
        // position and not from the one it was set up with.
        object->transform().SetLocalPosition(glm::vec3(c.x, 0.f, -3.f));
        EXPECT_EQ(object->GridIndex(), c.index) << "x = " << c.x;
    }
}

TEST_F(LevelObjectTest, BlownUpObjectPaysOncePerAttemptAndAgainAfterAReset) {
    struct Case {
        ObjectType type;
        bool shredderMode;
    };
    // Vehicles outside shredder mode break into their shredder step as they are emptied,
    // which pays too: one blow-up must still pay only once.
    const Case cases[] = {{ObjectType::CarBase_1x1, false},       {ObjectType::CarBase_1x1, true},
                          {ObjectType::prfb_2x1_sedan_shield, false}, {ObjectType::Truck_3x1, true},
                          {ObjectType::LevelEnd, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ObjectTypeName(c.type) + (c.shredderMode ? " shredder" : " lane"));
        SetShredderMode(c.shredderMode);
        // Money adds up across the cases, so each is measured against its own starting amount.
        const int before = money();
        LevelObject* object = Spawn(c.type, 50, 100);
        ASSERT_NE(object, nullptr);
        object->SetDestroyed(true, true);
        // Stepping a few frames lets a late second payout show up before the amount is checked.
        world->StepFrames(3);
        object->SetDestroyed(true, true);
        world->StepFrames(3);
        EXPECT_EQ(money() - before, 100) << "one payout in the attempt";
        EXPECT_TRUE(object->IsDestroyed());

        // The reset clears the paid state along with the flags, so the next blow-up brings the
        // difference from 100 to 200.
        object->OnReset();
        EXPECT_FALSE(object->IsDestroyed());
        EXPECT_FALSE(object->IsExploded());
        object->SetDestroyed(true, true);
        world->StepFrames(3);
        EXPECT_EQ(money() - before, 200) << "the retry pays again";
    }
}

TEST_F(LevelObjectTest, ShreddedVehicleThenBlownUpPaysOnce) {
    SetShredderMode(false);
    LevelObject* car = Spawn(ObjectType::Van_2x1, 40, 25);
    // The hit takes exactly the remaining power, and the 25 is there at once, before any frame is
    // stepped. The later blow-up finds the income already paid.
    car->DecreasePower(40, LevelObject::AnimationType::Punch);  // breaks and shreds in the lane
    EXPECT_EQ(money(), 25);
    car->SetDestroyed(true, true);
    EXPECT_EQ(money(), 25);
}

// The remote switch turns off the effect alone. Payout and the changed material still happen, so
// income doesn't depend on that setting.
TEST_F(LevelObjectTest, BlownUpObjectGreysAndPaysEvenWithExplosionsOff) {
    Remote({{"is_explosion_enabled", "false"}});
    LevelObject* object = Bare(nullptr, ObjectType::CarBase_1x1, 10, 100);
    auto* body = object->GetComponent<engine::MeshRenderer>();
    object->SetDestroyed(true, true);
    EXPECT_EQ(money(), 100);
    EXPECT_NE(body->sharedMaterial()->name, "own");
    EXPECT_TRUE(requestedEffects.empty());
    object->OnReset();
    EXPECT_EQ(body->sharedMaterial()->name, "own");
}

TEST_F(LevelObjectTest, IncomeZeroPaysNothing) {
    LevelObject* object = Bare(nullptr, ObjectType::CarBase_1x1, 10, 0);
    object->SetDestroyed(true, true);
    EXPECT_EQ(money(), 0);
    // With no income the paid flag stays false, so it tells that money was handed out and not that
    // the object was destroyed.
    EXPECT_FALSE(object->IsIncomePaid());
}

TEST_F(LevelObjectTest, ZeroPowerByHitsRunsTheStepOnceAndStaysStandingUntilDestroyed) {
    auto handler = std::make_unique<CountingHandler>();
    // Ownership moves into the object on the next line; the raw pointer stays usable as long as
    // the object keeps this handler.
    CountingHandler* h = handler.get();
    LevelObject* object = Bare(std::move(handler), ObjectType::CarBase_1x1, 30, 0);
    object->DecreasePower(30, LevelObject::AnimationType::Punch);
    EXPECT_EQ(object->GetObjectPower(), 0.f);
    EXPECT_EQ(h->powerZero, 1);
    EXPECT_FALSE(object->IsDestroyed()) << "still targetable";
    object->SetDestroyed(false, false);
    // SetDestroyed runs the zero-power step again even though the hits had already run it, hence
    // 2. Once the object is destroyed, a further call does nothing and the count stays.
    EXPECT_EQ(h->powerZero, 2);
    EXPECT_TRUE(object->IsDestroyed());
    object->SetDestroyed(false, false);
    EXPECT_EQ(h->powerZero, 2);
}

TEST_F(LevelObjectTest, TemplateWithoutHandlerLowersPowerWithoutFloor) {
    LevelObject* object = Bare(nullptr, ObjectType::LevelEnd, 10, 0);
    ASSERT_NE(dynamic_cast<DebugLevelObjectHandler*>(object->GetUtility()), nullptr);
    EXPECT_TRUE(object->IsLevelEnd());
    EXPECT_TRUE(object->IsPullable());
    EXPECT_TRUE(object->IsObjectHit());
    object->DecreasePower(15, LevelObject::AnimationType::Punch);
    // 10 - 15 leaves -5: power isn't clamped at zero with the debug handler, so code reading it
    // must allow for negative values.
    EXPECT_EQ(object->GetObjectPower(), -5.f);
    // The level-end flag follows the kind, since both objects here have the same fallback handler.
    EXPECT_FALSE(Bare(nullptr, ObjectType::CarBase_1x1, 1, 0)->IsLevelEnd());
}

TEST_F(LevelObjectTest, UnbreakableWallKeepsStandingAndSitsAtTenThousand) {
    LevelObject* wall = Spawn(ObjectType::prfb_unbreakable_wall, 5, 40);
    ASSERT_NE(dynamic_cast<UnbreakableLevelObjectHandler*>(wall->GetUtility()), nullptr);
    wall->DecreasePower(1, LevelObject::AnimationType::Punch);
    // The wall was spawned with 5, yet a hit of 1 leaves it at 10000 rather than 4, so hits can't
    // wear it down. Destroying it changes neither flags nor power and pays none of its income of
    // 40.
    EXPECT_EQ(wall->GetObjectPower(), 10000.f);
    wall->SetDestroyed(true, true);
    EXPECT_FALSE(wall->IsDestroyed());
    EXPECT_FALSE(wall->IsExploded());
    EXPECT_EQ(wall->GetObjectPower(), 10000.f);
    EXPECT_EQ(money(), 0);
    EXPECT_TRUE(wall->IsUnbreakable());
}

TEST_F(LevelObjectTest, PullDrawsToTheShredderAndNotPullableShredsAtOnce) {
    auto stays = std::make_unique<CountingHandler>(false);
    CountingHandler* s = stays.get();
    LevelObject* fixed = Bare(std::move(stays), ObjectType::CarBase_1x1, 5, 0, glm::vec3(-2, 0, -10));
    fixed->Pull();
    // An object that can't be pulled skips the movement: its shredder step runs inside Pull and
    // its z stays at -10.
    EXPECT_EQ(s->shredderComplete, 1) << "same frame";
    EXPECT_FALSE(fixed->IsPulling());
    EXPECT_EQ(fixed->transform().localPosition().z, -10.f);

    auto moves = std::make_unique<CountingHandler>(true);
    CountingHandler* m = moves.get();
    LevelObject* pulled = Bare(std::move(moves), ObjectType::CarBase_1x1, 5, 0, glm::vec3(-2, 0, -2.5f));
    pulled->Pull();
    EXPECT_TRUE(pulled->IsPulling());
    // The way from z = -2.5 to 2.5 is 5 units, or 300 frames at 60 a second. It must still be
    // moving after 240 and be done after 305, which leaves slack for the exact last frame.
    world->StepFrames(240);  // 5 units at one second each
    EXPECT_TRUE(pulled->IsPulling());
    world->StepFrames(65);
    EXPECT_FALSE(pulled->IsPulling());
    EXPECT_NEAR(pulled->transform().localPosition().z, 2.5f, 1e-4f);
    EXPECT_EQ(m->shredderComplete, 1);
}

TEST_F(LevelObjectTest, ResetRestoresPowerFlagsAndPlace) {
    LevelObject* object = Bare(nullptr, ObjectType::CarBase_1x1, 80, 0, glm::vec3(-4, 0, -12));
    // Power, hook, shredder state, place and destroyed flag are all changed first, so that each
    // check after the reset has something to restore.
    object->DecreasePower(30, LevelObject::AnimationType::Punch);
    object->SetHooked();
    object->OnShredder(0.5f);
    object->transform().SetLocalPosition(glm::vec3(-4, 0, 1));
    object->SetDestroyed(true, false);
    object->OnReset();
    EXPECT_EQ(object->GetObjectPower(), 80.f);
    EXPECT_FALSE(object->IsHooked() || object->IsDestroyed() || object->IsExploded() || object->IsShredder());
    EXPECT_EQ(object->transform().localPosition(), glm::vec3(-4, 0, -12));
    EXPECT_EQ(object->GetDistance(), -12.f);
}

TEST_F(LevelObjectTest, ReplacementMirrorsTheVehicleUntilTheRetry) {
    // The row has a multiplier of 2 and a base power of 300; the checks below expect 300, so the
    // multiplier must not be applied to a replacement.
    Remote({{"object_power_data",
             R"({"PowerConfigList":[{"ObjectType":2,"ObjectBasePower":300,"LevelMultiplier":2,"Reward":30}]})"}});
    auto* levels = world->CreateGameObject("LevelManager")->AddComponent<LevelManager>();
    levels->Initialize();
    LevelObject* van = Spawn(ObjectType::Van_2x1, 100, 10, "", glm::vec3(-2, 0, -6));
    engine::GameObject* ownBody = &van->transform().Find("Body")->gameObject();

    LevelObject* truck = levels->pool().GetObject(ObjectType::Truck_3x1, &van->transform());
    ASSERT_NE(truck, nullptr);
    van->ReplaceWith(truck);
    EXPECT_EQ(van->GetCloneObject(), truck);
    EXPECT_TRUE(truck->IsObjectClone());
    EXPECT_EQ(van->GetObjectPower(), 300.f) << "the row's base power, not scaled";
    EXPECT_EQ(truck->GetObjectPower(), 300.f);
    EXPECT_EQ(truck->GetIncome(), 30);
    EXPECT_EQ(truck->transform().position(), van->transform().position());
    // The vehicle stays in the lane as the object that takes hits, with its own body hidden behind
    // the replacement.
    EXPECT_FALSE(ownBody->activeSelf());

    van->DecreasePower(100, LevelObject::AnimationType::Punch);
    EXPECT_EQ(truck->GetObjectPower(), 200.f) << "hits are repeated on the replacement";

    van->OnReset();
    EXPECT_TRUE(ownBody->activeSelf());
    // The reset brings back the vehicle's own 100, not the 300 it took over from the replacement.
    EXPECT_EQ(van->GetObjectPower(), 100.f);
    EXPECT_EQ(van->GetCloneObject(), nullptr);
    EXPECT_FALSE(truck->gameObject().activeSelf()) << "back in its pool";
    const float truckPower = truck->GetObjectPower();
    // This leaves the vehicle at 90, the value the bus case below expects to find unchanged.
    van->DecreasePower(10, LevelObject::AnimationType::Punch);
    EXPECT_EQ(truck->GetObjectPower(), truckPower) << "no longer mirrored";

    // A kind without a power row: the replacement is hidden and nothing else changes.
    LevelObject* bus = levels->pool().GetObject(ObjectType::Bus_4x1, &van->transform());
    ASSERT_NE(bus, nullptr);
    van->ReplaceWith(bus);
    EXPECT_FALSE(bus->gameObject().activeSelf());
    EXPECT_EQ(van->GetCloneObject(), nullptr);
    EXPECT_TRUE(ownBody->activeSelf());
    EXPECT_EQ(van->GetObjectPower(), 90.f);

    // Only vehicles are replaced.
    LevelObject* wall = Spawn(ObjectType::prfb_unbreakable_wall, 1, 0);
    LevelObject* other = levels->pool().GetObject(ObjectType::Truck_3x1, &wall->transform());
    wall->ReplaceWith(other);
    EXPECT_EQ(wall->GetCloneObject(), nullptr);
}

}  // namespace
