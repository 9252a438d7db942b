/*
 * Checks body motion by stepping a real World and comparing velocity and position with values
 * worked out by hand. The fixture ties the fixed step to kDt, so each Step(kDt) is meant to be one
 * physics step. Impulse and VelocityChange results are read straight after the call, while Force,
 * Acceleration, gravity, drag and spin need a step first. Several bodies can share a world, even
 * at the same spot, because they do not collide.
 */
#include "engine/rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/physics.h"
#include "engine/world.h"

namespace engine {
namespace {

constexpr float kTol = 1e-3f;
constexpr float kDt = 0.02f;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, kTol) << what;
    EXPECT_NEAR(a.y, b.y, kTol) << what;
    EXPECT_NEAR(a.z, b.z, kTol) << what;
}

class RigidbodyTest : public ::testing::Test {
protected:
    // The expected values below count one integration per Step(kDt); another fixed step would
    // break them.
    void SetUp() override { world.time().fixedDeltaTime = kDt; }
    // Mass stays 1 and linear drag 0 unless a test changes them, so an impulse equals the velocity
    // it gives.
    Rigidbody* Body(glm::vec3 pos = {}, bool gravity = true) {
        auto* go = world.CreateGameObject("body");
        go->transform().SetPosition(pos);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetUseGravity(gravity);
        return rb;
    }
    World world;
};

TEST_F(RigidbodyTest, GravityIntegratesSemiImplicitly) {
    auto* rb = Body({0, 10, 0});
    auto* still = Body({5, 10, 0}, false);
    auto* pinned = Body({-5, 10, 0});
    pinned->SetKinematic(true);

    const int n = 50;
    for (int i = 0; i < n; ++i) world.Step(kDt);
    // Velocity first, then position: y_n = y0 - g dt^2 n(n+1)/2.
    const float g = 9.81f;
    EXPECT_NEAR(rb->velocity().y, -g * kDt * n, kTol);
    // With n = 50 the sum is 1275, a fall of about 5.003. Moving before updating the velocity
    // would sum to 1225 and fall only about 4.807, far outside kTol.
    EXPECT_NEAR(rb->transform().position().y, 10.f - g * kDt * kDt * n * (n + 1) / 2.f, kTol);
    ExpectNear(still->transform().position(), {5, 10, 0}, "gravity off");
    ExpectNear(pinned->transform().position(), {-5, 10, 0}, "kinematic");
}

TEST_F(RigidbodyTest, CustomGravityAndDrag) {
    Physics::SetGravity({0, 0, 4});
    EXPECT_EQ(Physics::gravity(), glm::vec3(0, 0, 4));
    auto* rb = Body();
    rb->SetVelocity({10, 0, 0});
    rb->SetDrag(5.f);
    world.Step(kDt);
    // Drag scales the new velocity by 1 - drag * dt.
    const float keep = 1.f - 5.f * kDt;
    // keep is 0.9, so the velocity is (9, 0, 0.072): gravity is added first and drag then scales
    // the sum.
    ExpectNear(rb->velocity(), glm::vec3(10, 0, 4 * kDt) * keep, "velocity");
    ExpectNear(rb->transform().position(), rb->velocity() * kDt, "position");
}

struct ModeCase {
    ForceMode mode;
    glm::vec3 velocityAtOnce;
    glm::vec3 velocityAfterStep;
};

// With f = 4, mass 2 and dt = 0.02, the speeds after a step are 0.04, 0.08, 2 and 4 in the order
// of the cases.
TEST_F(RigidbodyTest, ForceModes) {
    const glm::vec3 f(4, 0, 0);
    const ModeCase cases[] = {
        {ForceMode::Force, {}, f / 2.f * kDt},
        {ForceMode::Acceleration, {}, f * kDt},
        {ForceMode::Impulse, f / 2.f, f / 2.f},
        {ForceMode::VelocityChange, f, f},
    };
    for (const auto& c : cases) {
        auto* rb = Body({}, false);
        rb->SetMass(2.f);
        rb->AddForce(f, c.mode);
        ExpectNear(rb->velocity(), c.velocityAtOnce, "at once");
        world.Step(kDt);
        ExpectNear(rb->velocity(), c.velocityAfterStep, "after a step");
        world.Step(kDt);
        // Integrate clears the pending acceleration, so without gravity or drag a second step
        // changes nothing.
        ExpectNear(rb->velocity(), c.velocityAfterStep, "forces do not carry over");
    }
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreForces) {
    auto* rb = Body();
    rb->SetKinematic(true);
    rb->AddForce({1, 2, 3}, ForceMode::VelocityChange);
    // On a body that is not kinematic this blast would add 90 upwards: distance 1 leaves 0.9 of
    // 100. Both calls use modes that act at once, so no step is needed to see an effect.
    rb->AddExplosionForce(100.f, {0, -1, 0}, 10.f, 0.f, ForceMode::Impulse);
    EXPECT_EQ(rb->velocity(), glm::vec3(0));
}

struct BlastCase {
    const char* name;
    glm::vec3 bodyAt;
    float upwards;
    glm::vec3 expected;  // velocity of a 1 kg body after a 100 N s blast at the origin, radius 10
};

// The lifted case shows the order of the work: distance 4 gives 60, then the direction (4, 3, 0) /
// 5 splits it into 48 and 36. At distance 10 the falloff itself is 0, while beyond it the method
// returns early.
TEST_F(RigidbodyTest, ExplosionPushesAwayWithLinearFalloff) {
    const BlastCase cases[] = {
        {"close", {1, 0, 0}, 0.f, {90, 0, 0}},
        {"further", {0, 0, -5}, 0.f, {0, 0, -50}},
        {"diagonal", {0, 3, 4}, 0.f, {0, 30, 40}},
        {"lifted by the upwards modifier", {4, 0, 0}, 3.f, {48, 36, 0}},
        {"at the edge", {0, 10, 0}, 0.f, {0, 0, 0}},
        {"beyond the radius", {0, 0, 12}, 0.f, {0, 0, 0}},
        {"at the centre goes up", {0, 0, 0}, 0.f, {0, 100, 0}},
    };
    for (const auto& c : cases) {
        auto* rb = Body(c.bodyAt, false);
        rb->AddExplosionForce(100.f, {0, 0, 0}, 10.f, c.upwards, ForceMode::Impulse);
        ExpectNear(rb->velocity(), c.expected, c.name);
    }
    auto* heavy = Body({5, 0, 0}, false);
    heavy->SetMass(5.f);
    heavy->AddExplosionForce(100.f, {0, 0, 0}, 10.f, 0.f, ForceMode::Impulse);
    // Distance 5 halves the blast to 50, and mass 5 leaves 10.
    ExpectNear(heavy->velocity(), {10, 0, 0}, "impulse divides by mass");
    auto* anywhere = Body({0, 0, 100}, false);
    anywhere->AddExplosionForce(100.f, {0, 0, 0}, 0.f, 0.f, ForceMode::VelocityChange);
    ExpectNear(anywhere->velocity(), {0, 0, 100}, "radius 0: full force at any distance");
}

TEST_F(RigidbodyTest, AngularVelocitySpinsAboutTheWorldAxis) {
    auto* rb = Body({}, false);
    // The default angular drag of 0.05 would leave the turn at about 175.5 degrees after 50 steps.
    rb->SetAngularDrag(0.f);
    rb->SetAngularVelocity({0, std::numbers::pi_v<float>, 0});  // half a turn per second
    for (int i = 0; i < 50; ++i) world.Step(kDt);
    ExpectNear(rb->transform().forward(), {0, 0, -1}, "forward after half a turn");
}

TEST_F(RigidbodyTest, SleepingBodyKeepsStillUntilWoken) {
    auto* rb = Body({0, 3, 0});
    rb->Sleep();
    world.StepFrames(10, kDt);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_NEAR(rb->transform().position().y, 3.f, kTol);
    // The impulse gives 1 upwards; one step of gravity takes about 0.196, so the body still rises.
    rb->AddForce({0, 1, 0}, ForceMode::Impulse);
    EXPECT_FALSE(rb->IsSleeping());
    world.Step(kDt);
    EXPECT_GT(rb->transform().position().y, 3.f);
}

TEST_F(RigidbodyTest, DisabledOrInactiveBodiesAreNotMoved) {
    auto* off = Body({0, 1, 0});
    off->SetEnabled(false);
    auto* hidden = Body({0, 2, 0});
    hidden->gameObject().SetActive(false);
    world.StepFrames(5, kDt);
    // Exact comparison works because an unregistered body's position is not written at all.
    EXPECT_EQ(off->transform().position(), glm::vec3(0, 1, 0));
    EXPECT_EQ(hidden->transform().position(), glm::vec3(0, 2, 0));
    // Enabling registers the body with Physics again, so the next step makes it fall.
    off->SetEnabled(true);
    world.Step(kDt);
    EXPECT_LT(off->transform().position().y, 1.f);
}

}  // namespace
}  // namespace engine
