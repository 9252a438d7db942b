/*
 * Runs a Rotator in a small world and measures what its transform does over whole frames. The spin
 * tests compare the rotation before and after ten frames of 0.02 s, so the expected turn is the
 * speed times 0.2 s. The piston test follows the position instead, while the loop runs and after
 * it stops.
 */
#include "presentation/rotator.h"

#include <gtest/gtest.h>

#include "engine/testing/expect_vec.h"
#include "engine/world.h"

namespace {

constexpr float kFrame = 0.02f;

// The angle turned about z between two rotations, in degrees, signed.
float TurnedAboutZ(glm::quat from, glm::quat to) {
    // The difference between the rotations is a pure z turn, whose quaternion holds the sine and
    // cosine of half the angle in z and w; hence the doubling. atan2 keeps the sign, so a backward
    // spin reads as negative.
    const glm::quat d = glm::inverse(from) * to;
    return glm::degrees(2.f * std::atan2(d.z, d.w));
}

TEST(Rotator, SpinsForwardWhileFlyingAndBackwardsAtThePullSpeed) {
    engine::World world;
    // A pull clock well past its start: faster than the resting speed.
    const Rotator::PullSpeed pull = [](float speed) { return 30.f + 2.f * speed; };
    auto* pulley = world.CreateGameObject("Pulley")->AddComponent<Rotator>();
    pulley->SetRotateWayAndSpeed({0.f, 0.f, 1.f}, 90.f, false);
    pulley->SetPullSpeed(pull);
    // The first frame lets Start set its random angle before anything is measured.
    world.Step(kFrame);

    struct Case {
        bool rotate;
        bool isPull;
        float degreesPerSecond;
    };
    // The pull clock gives 30 + 2 * 90 = 210, so the pulled case turns -42 degrees in 0.2 s and
    // the plain one 18. The last case shows that the pull flag alone turns nothing.
    const Case cases[] = {
        {false, false, 0.f},
        {true, false, 90.f},
        {true, true, -pull(90.f)},
        {false, true, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rotate << c.isPull);
        pulley->SetRotate(c.rotate, c.isPull);
        EXPECT_EQ(pulley->IsRotating(), c.rotate);
        // Taken anew for each case, so neither the random start nor the earlier cases count.
        const glm::quat before = pulley->transform().localRotation();
        for (int i = 0; i < 10; ++i) world.Step(kFrame);
        EXPECT_NEAR(TurnedAboutZ(before, pulley->transform().localRotation()), c.degreesPerSecond * 0.2f, 0.05f);
    }
}

TEST(Rotator, WithoutAPullClockAPulledPulleySpinsForwardAtItsOwnSpeed) {
    engine::World world;
    auto* pulley = world.CreateGameObject("Pulley")->AddComponent<Rotator>();
    pulley->SetRotateWayAndSpeed({0.f, 0.f, 1.f}, 90.f, false);
    world.Step(kFrame);
    EXPECT_FALSE(pulley->hasPullSpeed());
    pulley->SetRotate(true, true);
    const glm::quat before = pulley->transform().localRotation();
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    EXPECT_NEAR(TurnedAboutZ(before, pulley->transform().localRotation()), 90.f * 0.2f, 0.05f);
}

TEST(Rotator, APistonSlidesAlongItsWayAndStopsAtItsStart) {
    engine::World world;
    auto* go = world.CreateGameObject("Piston");
    go->transform().SetLocalPosition({1.f, 2.f, 3.f});
    auto* piston = go->AddComponent<Rotator>();
    // The speed is 0 because a piston does not use it; the way alone sets the stroke.
    piston->SetRotateWayAndSpeed({0.f, 0.5f, 0.f}, 0.f, true);
    world.Step(kFrame);
    // The x axis still points along x, so a piston gets no random start angle.
    engine::testing::ExpectVec(go->transform().localRotation() * glm::vec3(1.f, 0.f, 0.f), {1.f, 0.f, 0.f});

    piston->SetRotate(true, false);
    float highest = 2.f;
    // 30 frames are 0.6 s, or three strokes of 0.2 s, enough to reach the top at 2 + 0.5.
    for (int i = 0; i < 30; ++i) {
        world.Step(kFrame);
        highest = std::max(highest, go->transform().localPosition().y);
    }
    EXPECT_NEAR(highest, 2.5f, 0.02f);
    piston->SetRotate(false, false);
    // Checked before any further frame: stopping puts the piston back at once. The frames after it
    // show that no loop is left to move it.
    engine::testing::ExpectVec(go->transform().localPosition(), {1.f, 2.f, 3.f});
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    engine::testing::ExpectVec(go->transform().localPosition(), {1.f, 2.f, 3.f});
}

}  // namespace
