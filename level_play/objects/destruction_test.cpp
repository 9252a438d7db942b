/*
 * Checks how vehicles come apart, from the push on a loose part to hit effects and a copter's
 * strike. The push formula and the damage bands are tested as plain functions. The rest runs in
 * the fixture's world, where modes and remote values are set first and time then passes in frames,
 * 60 to the second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/renderer.h"
#include "level_play/objects/level_car_effect_controller.h"
#include "level_play/objects/level_object_destroyer_controller.h"
#include "level_play/objects/mini_copter_controller.h"
#include "level_play/objects/objects_test_support.h"
#include "level_play/objects/resettable_object.h"

namespace {

// The push is force * (1 - distance / radius), squared and divided by 100, along the line from the
// centre to the part. At or beyond the radius, and at the centre itself, the part stays where it
// is.
TEST(ExplosionTargetTest, PushFadesWithDistanceAndSquaresTheForce) {
    struct Case {
        glm::vec3 start;
        float force, radius;
        glm::vec3 target;
    };
    const glm::vec3 c(0.f);
    const Case cases[] = {
        {{1, 0, 0}, 20, 5, {1 + 2.56f, 0, 0}},         // 20 × 0.8 = 16, 16² ÷ 100
        {{0, 0, -2}, 20, 5, {0, 0, -2 - 1.44f}},       // 20 × 0.6 = 12
        {{0, 3, 4}, 15, 10, {0, 3.3375f, 4.45f}},      // d 5: 7.5² ÷ 100 = 0.5625 along (0, .6, .8)
        {{5, 0, 0}, 20, 5, {5, 0, 0}},                 // at the radius
        {{0, 0, 9}, 20, 5, {0, 0, 9}},                 // beyond it
        {{0, 0, 0}, 20, 5, {0, 0, 0}},                 // at the centre: no direction
    };
    for (const Case& k : cases) {
        const glm::vec3 t = ExplosionResettable::ExplosionTarget(k.start, c, k.force, k.radius);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(t[i], k.target[i], 1e-4f) << "start " << k.start.x << "," << k.start.y << "," << k.start.z;
    }
}

class PartTest : public ObjectsTest {
protected:
    // A part under a holder; an inactive holder keeps it from waking, as in a template.
    ExplosionResettable* Part(const glm::vec3& at, bool awake = true) {
        // Each call makes a new holder, and the member keeps just the latest, so a test that needs
        // its holder must use it before asking for another part.
        holder = world->CreateGameObject("Vehicle");
        // Switched off before the part is added, otherwise the part would already have woken.
        holder->SetActive(awake);
        auto* go = world->CreateGameObject("Part", &holder->transform());
        go->transform().SetLocalPosition(at);
        // A scale other than 1 shows that shrinking and resetting work from the part's own scale.
        go->transform().SetLocalScale(glm::vec3(2.f));
        auto* part = go->AddComponent<ExplosionResettable>();
        part->SetDependencies();
        return part;
    }
    engine::GameObject* holder = nullptr;
};

// The target is 1 + 2.56 = 3.56. After 0.4 s the part has covered 0.8 of that way, to about 3.05,
// and has half its scale left.
TEST_F(PartTest, ShredderModeFlightLandsOnTheTargetShrinkingAtTheEnd) {
    SetShredderMode(true);
    ExplosionResettable* part = Part({1, 0, 0});
    part->AddExplosionForce(20.f, glm::vec3(0.f), 5.f, false);
    world->StepFrames(24);  // 0.4 s: value 0.8
    EXPECT_NEAR(part->transform().position().x, 1.f + 2.56f * 0.8f, 0.05f);
    EXPECT_NEAR(part->transform().localScale().x, 2.f * 0.5f, 0.05f);
    // 32 frames in all, about 0.53 s, which takes the flight past its end.
    world->StepFrames(8);
    EXPECT_NEAR(part->transform().position().x, 3.56f, 1e-4f);
    EXPECT_NEAR(part->transform().localScale().x, 0.f, 1e-4f);
    EXPECT_FALSE(part->gameObject().activeSelf());
}

// Distance 2 of 5 leaves 20 * 0.6 = 12, and 144 / 100 = 1.44 takes the part from -2 to -3.44. The
// tight tolerance would catch a shifted centre.
TEST_F(PartTest, ArmourPartsFlyFromTheExactCentreOutsideShredderMode) {
    SetShredderMode(false);
    ExplosionResettable* part = Part({0, 0, -2});
    part->AddExplosionForce(20.f, glm::vec3(0.f), 5.f, true);
    world->StepFrames(36);  // the 0.6 s blow
    EXPECT_NEAR(part->transform().position().z, -3.44f, 1e-3f);
    world->StepFrames(60);
    EXPECT_NEAR(part->transform().position().y, 0.f, 1e-4f);
    EXPECT_FALSE(part->gameObject().activeSelf()) << "hidden once shrunk";
}

TEST_F(PartTest, BodyPartsOutsideShredderModeGetAStrongerOffCentrePush) {
    SetShredderMode(false);
    // A fixed seed makes the random pushes the same on each run.
    world->Seed(7);
    // With a plain push this part would not move at all (it sits at the radius).
    std::vector<float> travelled;
    for (int i = 0; i < 8; ++i) {
        // A plain push here is 15 * 0.02 = 0.3, squared and divided by 100 just 0.0009. That is
        // below the 0.001 that counts as moved, so movement proves the different push.
        ExplosionResettable* part = Part({0, 0, 4.9f});
        part->AddExplosionForce(15.f, glm::vec3(0.f), 5.f, false);
        world->StepFrames(36);
        travelled.push_back(part->transform().position().z - 4.9f);
    }
    int moved = 0;
    for (float t : travelled) moved += std::abs(t) > 1e-3f;
    EXPECT_GT(moved, 0);
    // The ceiling is the raised force at full strength: 22.5 squared over 100, about 5.06.
    // Direction is random, so the size is compared without its sign.
    for (float t : travelled) EXPECT_LE(std::abs(t), (15.f * 1.5f) * (15.f * 1.5f) / 100.f + 1e-3f);
}

// Covers both kinds of reset: before the part has woken, when no start place is known, and after,
// when place and scale are put back.
TEST_F(PartTest, ResetBeforeTheFirstFrameKeepsThePlaceAndRecordsTheScale) {
    ExplosionResettable* part = Part({3, 1, 2}, false);
    EXPECT_FALSE(part->IsInit);
    // Differs from the helper's 2, so the recorded value must have been read during OnReset.
    part->transform().SetLocalScale(glm::vec3(0.5f));
    part->OnReset();
    EXPECT_EQ(part->transform().localPosition(), glm::vec3(3, 1, 2));
    ASSERT_TRUE(part->startScale().has_value());
    EXPECT_EQ(*part->startScale(), glm::vec3(0.5f));
    EXPECT_FALSE(part->gameObject().activeSelf());

    holder->SetActive(true);
    part->gameObject().SetActive(true);  // first shown: the start is recorded
    EXPECT_TRUE(part->IsInit);
    // Moves and shrinks the part as a finished flight would, to give the second reset something to
    // undo.
    part->transform().SetLocalPosition(glm::vec3(9, 9, 9));
    part->transform().SetLocalScale(glm::vec3(0.f));
    part->OnReset();
    EXPECT_EQ(part->transform().localPosition(), glm::vec3(3, 1, 2));
    EXPECT_EQ(part->transform().localScale(), glm::vec3(0.5f));
}

class CarEffectTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        car = world->CreateGameObject("Car");
    }
    engine::GameObject* car = nullptr;
};

// A band begins at its lower edge: 32.9 is still 0 and 33 is already 1, with further steps at 66
// and 99. Negative damage falls into band 0.
TEST_F(CarEffectTest, HitEffectIndexFollowsTheDamageBands) {
    const std::pair<float, int> cases[] = {{0.f, 0},  {32.9f, 0}, {33.f, 1}, {65.9f, 1}, {66.f, 2},
                                           {98.9f, 2}, {99.f, 3},  {99.9f, 3}, {-5.f, 0}};
    for (auto [damage, index] : cases) EXPECT_EQ(LevelCarEffectController::HitEffectIndex(damage), index) << damage;
}

// 35 and 40 both lie in band 1, so the first effect runs on. 70 is band 2, which stops it and
// shows another.
TEST_F(CarEffectTest, SameBandKeepsTheRunningEffectAndANewBandReplacesIt) {
    Remote({{"car_particle_enable", "true"}});
    LevelCarEffectController fx;
    fx.Init();
    fx.OnHitEffect(35.f, car->transform());
    engine::ParticleSystem* first = fx.lastParticle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "CarHitParticle1");
    EXPECT_TRUE(first->isPlaying());
    const int plays = first->playCount();
    fx.OnHitEffect(40.f, car->transform());
    EXPECT_EQ(fx.lastParticle(), first);
    EXPECT_EQ(first->playCount(), plays) << "the running effect is not restarted";
    fx.OnHitEffect(70.f, car->transform());
    EXPECT_EQ(fx.lastParticle()->gameObject().name(), "CarHitParticle2");
    EXPECT_FALSE(first->isPlaying());
}

// Once exploded, neither a second 100 nor a later 20 asks for an effect, so the request list stays
// at one entry until OnReset.
TEST_F(CarEffectTest, ExplosionShowsOnceUntilReset) {
    Remote({{"car_particle_enable", "true"}});
    LevelCarEffectController fx;
    fx.Init();
    fx.OnHitEffect(100.f, car->transform());
    fx.OnHitEffect(100.f, car->transform());
    fx.OnHitEffect(20.f, car->transform());
    EXPECT_EQ(std::count(requestedEffects.begin(), requestedEffects.end(), "Explosion"), 1);
    EXPECT_EQ(requestedEffects.size(), 1u) << "no hit effects while exploded";
    fx.OnReset();
    fx.OnHitEffect(20.f, car->transform());
    EXPECT_EQ(requestedEffects.back(), "CarHitParticle0");
}

TEST_F(CarEffectTest, SwitchOffOrMissingEffectShowsNothing) {
    // No remote value is set for this controller, so the test also fixes that effects are off by
    // default.
    LevelCarEffectController off;
    off.Init();
    off.OnHitEffect(50.f, car->transform());
    off.OnHitEffect(100.f, car->transform());
    EXPECT_TRUE(requestedEffects.empty());

    Remote({{"car_particle_enable", "true"}});
    // Damage 50 asks for the band 1 effect. When that cannot be supplied, the controller must
    // carry on with no current particle.
    missingEffects = {"CarHitParticle1"};
    LevelCarEffectController on;
    on.Init();
    on.OnHitEffect(50.f, car->transform());
    EXPECT_EQ(on.lastParticle(), nullptr);
}

TEST_F(ObjectsTest, MiniCopterFlightTimeGrowsWithDistanceAndBlowsUpItsTarget) {
    struct Case {
        float distance;
        float seconds;
    };
    for (const Case c : {Case{120.f, 1.5f}, Case{0.f, 0.5f}, Case{60.f, 1.f}}) {
        SCOPED_TRACE(c.distance);
        EXPECT_FLOAT_EQ(MiniCopterController::FlightDuration(c.distance), c.seconds);
        LevelObject* target = Spawn(ObjectType::CarBase_1x1, 10, 5, "", glm::vec3(0, 0, -c.distance));
        auto* copterGo = world->CreateGameObject("Copter");
        auto* copter = copterGo->AddComponent<MiniCopterController>();
        copter->FlyTo(target);
        // Adding 0.5 rounds to the nearest frame, so a product slightly under a whole number does
        // not lose one.
        const int frames = static_cast<int>(c.seconds * 60.f + 0.5f);
        // Brackets the moment of impact: for a 1 s flight the target still stands after 58 frames
        // and is gone after 61.
        world->StepFrames(frames - 2);
        EXPECT_FALSE(target->IsDestroyed());
        EXPECT_TRUE(copterGo->activeSelf());
        world->StepFrames(3);
        EXPECT_TRUE(target->IsDestroyed());
        EXPECT_FALSE(copterGo->activeSelf());
        // A reset copter forgets its target and returns to its local origin, ready for another
        // flight.
        copter->OnReset();
        EXPECT_EQ(copter->target(), nullptr);
        EXPECT_EQ(copterGo->transform().localPosition(), glm::vec3(0.f));
    }
}

}  // namespace
