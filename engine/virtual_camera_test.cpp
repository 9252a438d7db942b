/*
 * Runs whole frames through a World and checks which shot the brain makes live and where that puts
 * the real camera. The fixture sets a Camera and a CameraBrain on one object; each test adds
 * candidate shots, changes a priority, a switch or a target, then steps time. The brain works in
 * LateUpdate, so such a change shows on the camera only after the next Frames call. Changes of the
 * live shot are also logged as text, which lets a test check their order.
 */
#include "engine/virtual_camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/world.h"

namespace engine {
namespace {

constexpr float kTol = 1e-3f;
// The default 2 s blend takes 20 of these frames, so each adds 0.05 to BlendProgress.
constexpr float kFrame = 0.1f;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, kTol) << what;
    EXPECT_NEAR(a.y, b.y, kTol) << what;
    EXPECT_NEAR(a.z, b.z, kTol) << what;
}

class VirtualCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* go = world.CreateGameObject("main camera");
        cam = go->AddComponent<Camera>();
        brain = go->AddComponent<CameraBrain>();
        token = brain->cameraActivated.Subscribe([this](VirtualCamera* in, VirtualCamera* out) {
            changes.push_back(Name(in) + "<-" + Name(out));
        });
    }
    // Either side of a change may be null, so the first shot to go live logs as "high<-none".
    static std::string Name(VirtualCamera* v) { return v ? v->gameObject().name() : "none"; }
    VirtualCamera* Shot(const char* name, glm::vec3 pos, int priority, float fov = 60.f) {
        auto* go = world.CreateGameObject(name);
        go->transform().SetPosition(pos);
        // Adding the component enables it, so among shots of equal priority the one created later
        // wins. The priority is set after that, but before a frame runs the brain.
        auto* v = go->AddComponent<VirtualCamera>();
        v->SetPriority(priority);
        v->SetFieldOfView(fov);
        return v;
    }
    void Frames(int n) { world.StepFrames(n, kFrame); }
    glm::vec3 camPos() const { return cam->transform().position(); }

    // Owns every object the raw pointers below refer to. Declared before the token, it is
    // destroyed after it, so the brain's event still exists when the token goes.
    World world;
    Camera* cam = nullptr;
    CameraBrain* brain = nullptr;
    EventToken token;
    std::vector<std::string> changes;
};

TEST_F(VirtualCameraTest, HighestPriorityGoesLiveAndTheFirstShotCuts) {
    Shot("low", {0, 0, -10}, 5);
    auto* high = Shot("high", {0, 8, -4}, 20, 40.f);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(camPos(), {0, 8, -4}, "cut to the first shot");
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 40.f);
    EXPECT_EQ(changes, (std::vector<std::string>{"high<-none"}));
}

TEST_F(VirtualCameraTest, PriorityTiesGoToTheMostRecentlyActivated) {
    auto* a = Shot("a", {1, 0, 0}, 10);
    auto* b = Shot("b", {2, 0, 0}, 10);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    // Switching off and on gives a newer activation order than b's, with the priority still equal.
    a->SetEnabled(false);
    a->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    a->gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b) << "inactive shots are not candidates";
    EXPECT_EQ(changes, (std::vector<std::string>{"b<-none", "a<-b", "b<-a"}));
}

TEST_F(VirtualCameraTest, BlendEasesPositionRotationAndFieldOfView) {
    auto* wide = Shot("wide", {0, 0, 0}, 10, 60.f);
    auto* close = Shot("close", {10, 0, 0}, 5, 30.f);
    close->transform().SetEulerAngles({0, 90, 0});
    Frames(1);
    ASSERT_EQ(brain->ActiveVirtualCamera(), wide);

    close->SetPriority(50);
    Frames(1);  // the switch frame starts the blend at the outgoing pose
    EXPECT_EQ(brain->ActiveVirtualCamera(), close);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(brain->BlendProgress(), 0.f, kTol);
    ExpectNear(camPos(), {0, 0, 0}, "start");

    Frames(5);  // a quarter of the default 2 s: eased in, slower than linear
    EXPECT_NEAR(brain->BlendProgress(), 0.25f, kTol);
    // Smoothstep, t * t * (3 - 2t): a quarter of the time gives 0.15625 of the way, so x is 1.5625
    // and the field of view 55.3125.
    const float eased = 0.25f * 0.25f * (3.f - 2.f * 0.25f);
    ExpectNear(camPos(), {10.f * eased, 0, 0}, "quarter");
    EXPECT_NEAR(cam->fieldOfView(), 60.f - 30.f * eased, kTol);

    Frames(5);  // halfway
    // The easing curve passes through 0.5 at half time, so plain midpoints are expected here.
    ExpectNear(camPos(), {5, 0, 0}, "half");
    EXPECT_NEAR(cam->fieldOfView(), 45.f, kTol);
    // Halfway between facing +z and facing +x, a yaw of 45 degrees.
    ExpectNear(cam->transform().forward(), glm::normalize(glm::vec3(1, 0, 1)), "rotation halfway");

    Frames(11);  // one spare frame: ten more frames of 0.1 s may add up to a hair under 2 s
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(camPos(), {10, 0, 0}, "end");
    ExpectNear(cam->transform().forward(), {1, 0, 0}, "end rotation");
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 30.f);
}

TEST_F(VirtualCameraTest, ChangeMidBlendStartsFromWhereTheCameraIs) {
    Shot("a", {0, 0, 0}, 10);
    auto* b = Shot("b", {10, 0, 0}, 5);
    auto* c = Shot("c", {0, 10, 0}, 1);
    Frames(1);
    b->SetPriority(20);
    // The switch frame adds no blend time; the ten after it add 1 s of the 2 s.
    Frames(11);  // halfway to b: camera at (5, 0, 0)
    ExpectNear(camPos(), {5, 0, 0}, "halfway");
    c->SetPriority(30);
    Frames(1);
    ExpectNear(camPos(), {5, 0, 0}, "new blend starts from the mid-blend pose");
    Frames(10);
    // The midpoint of (5, 0, 0) and (0, 10, 0). Had the blend restarted from b's own pose, x would
    // be 5.
    ExpectNear(camPos(), {2.5f, 5, 0}, "halfway from there to c");
}

TEST_F(VirtualCameraTest, ZeroBlendCuts) {
    brain->SetDefaultBlendSeconds(0.f);
    Shot("a", {0, 0, 0}, 10);
    auto* b = Shot("b", {10, 0, 0}, 5);
    Frames(1);
    b->SetPriority(20);
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(camPos(), {10, 0, 0}, "cut");
}

TEST_F(VirtualCameraTest, FollowAndLookAtTrackMovingTargets) {
    auto* hero = world.CreateGameObject("hero");
    auto* goal = world.CreateGameObject("goal");
    goal->transform().SetPosition({0, 0, 20});
    // Its own position lies far from the targets, so it can't be mistaken for a followed one.
    auto* v = Shot("chase", {99, 99, 99}, 10);
    v->SetFollow(&hero->transform());
    v->SetFollowOffset({0, 3, -6});
    v->SetLookAt(&goal->transform());
    // Lifts the aim point to the camera's height of 3, which keeps the expected forward vectors
    // level.
    v->SetLookAtOffset({0, 3, 0});
    Frames(1);
    ExpectNear(camPos(), {0, 3, -6}, "follow offset");
    ExpectNear(cam->transform().forward(), {0, 0, 1}, "looks at the goal");

    hero->transform().SetPosition({4, 0, 14});
    Frames(1);
    ExpectNear(camPos(), {4, 3, 8}, "follows the move");
    // The camera at (4, 3, 8) aims at (0, 3, 20), a difference of (-4, 0, 12).
    ExpectNear(cam->transform().forward(), glm::normalize(glm::vec3(-4, 0, 12)), "keeps looking at the goal");

    world.Destroy(hero);
    // Destroy only queues the hero, and the teardown comes after LateUpdate in the first frame.
    // The second frame places the camera with the hero gone.
    Frames(2);
    EXPECT_EQ(v->follow(), nullptr);
    ExpectNear(camPos(), {99, 99, 99}, "back to its own position once the target is gone");
}

TEST_F(VirtualCameraTest, DestroyedLiveShotBlendsToTheNextOne) {
    auto* a = Shot("a", {0, 0, 0}, 10);
    Shot("b", {10, 0, 0}, 5);
    Frames(1);
    world.Destroy(&a->gameObject());
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera()->gameObject().name(), "b");
    EXPECT_TRUE(brain->IsBlending());
    // With the switch frame already run, ten frames reach the midpoint, although the shot the
    // blend started from no longer exists.
    Frames(10);
    ExpectNear(camPos(), {5, 0, 0}, "halfway");
}

}  // namespace
}  // namespace engine
