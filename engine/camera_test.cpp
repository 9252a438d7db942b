/*
 * Tests the camera's mapping between screen, viewport and world, its matrices, and the choice of
 * the main camera. The CameraTest cases run once in perspective and once in orthographic mode on a
 * camera that is moved and turned about three axes. Several of them interleave two cameras or
 * change one between calls, so that an answer kept from an earlier state is caught. The pixel
 * numbers assume the 1080 by 1920 reference screen, so a test that resizes the screen must put it
 * back.
 */
#include "engine/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/screen.h"
#include "engine/world.h"

namespace engine {
namespace {

// An absolute tolerance, used alike for pixels, world units and normalised coordinates.
constexpr float kTol = 1e-3f;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, kTol) << what;
    EXPECT_NEAR(a.y, b.y, kTol) << what;
    EXPECT_NEAR(a.z, b.z, kTol) << what;
}

// The parameter is the orthographic flag. The pose is off the origin and turned about every axis,
// so a swapped axis or a missed translation cannot cancel out.
class CameraTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        auto* go = world.CreateGameObject("camera");
        go->transform().SetPosition({1, 2, -3});
        go->transform().SetEulerAngles({20, 30, 10});
        cam = go->AddComponent<Camera>();
        cam->SetOrthographic(GetParam());
    }
    World world;
    Camera* cam = nullptr;
};

TEST_P(CameraTest, RayThroughScreenCentreGoesAlongForward) {
    Ray r = cam->ScreenPointToRay({Screen::width() / 2.f, Screen::height() / 2.f});
    glm::vec3 fwd = cam->transform().forward();
    ExpectNear(r.direction, fwd, "direction");
    // Holds in both modes at the centre: the perspective ray leaves the eye along forward, and the
    // orthographic one starts straight ahead of it.
    ExpectNear(r.origin, cam->transform().position() + fwd * cam->nearClipPlane(), "origin on the near plane");
}

TEST_P(CameraTest, ScreenAndWorldPointsRoundTrip) {
    // Covers the centre, two corners, a depth below 1 and a point outside the screen, which must
    // map without clamping.
    const glm::vec3 screenPoints[] = {
        {540, 960, 10}, {0, 0, 1}, {1080, 1920, 50}, {100, 1500, 0.5f}, {-200, 2500, 7},
    };
    for (const auto& s : screenPoints) {
        glm::vec3 w = cam->ScreenToWorldPoint(s);
        ExpectNear(cam->WorldToScreenPoint(w), s, "screen round trip");
        glm::vec3 v = cam->WorldToViewportPoint(w);
        // For instance, {-200, 2500} becomes about {-0.185, 1.302}, outside the 0 to 1 range.
        ExpectNear(v, {s.x / 1080.f, s.y / 1920.f, s.z}, "viewport of the same point");
        ExpectNear(cam->ViewportToWorldPoint(v), w, "viewport round trip");
        // Depth is measured along forward.
        EXPECT_NEAR(glm::dot(w - cam->transform().position(), cam->transform().forward()), s.z, kTol);
    }
}

TEST_P(CameraTest, ScreenPointsLieOnTheirRays) {
    const glm::vec2 pts[] = {{0, 0}, {1080, 0}, {300, 1700}};
    for (const auto& p : pts) {
        Ray r = cam->ScreenPointToRay(p);
        glm::vec3 deep = cam->ScreenToWorldPoint({p, 40.f});
        // The dot product is the distance along the ray to the point nearest to deep, given a
        // direction of unit length. If deep lies on the ray, that point is deep itself.
        glm::vec3 onRay = r.GetPoint(glm::dot(deep - r.origin, r.direction));
        ExpectNear(onRay, deep, "a deeper point of the same pixel is on the ray");
    }
}

// Two cameras of different fields of view asked in turn each project with their own, and a
// camera whose field of view changes projects with the new one at once.
TEST_P(CameraTest, EachProjectionUsesTheFieldOfViewItHasNow) {
    auto* go = world.CreateGameObject("second");
    // The same pose as the fixture's camera, so in perspective only the field of view tells the
    // two apart.
    go->transform().SetPosition({1, 2, -3});
    go->transform().SetEulerAngles({20, 30, 10});
    Camera* other = go->AddComponent<Camera>();
    other->SetOrthographic(GetParam());
    // This point hides the fixture's World of the same name from here on, so the second camera has
    // to be made above.
    const glm::vec3 world{3, -1, 8};
    // The repeated 40 asks with an unchanged angle, and 60 matches the first camera's own; the
    // other steps force a change.
    const float fovs[] = {60.f, 40.f, 40.f, 90.f, 60.f};
    for (float fov : fovs) {
        SCOPED_TRACE(testing::Message() << "field of view " << fov);
        other->SetFieldOfView(fov);
        const glm::vec3 seen = other->WorldToViewportPoint(world);
        (void)cam->WorldToViewportPoint(world);  // the first camera, at 60 degrees, in between
        // Compared exactly: the same camera must give the same floats again after another one was
        // asked in between.
        EXPECT_EQ(other->WorldToViewportPoint(world), seen);
        if (GetParam()) continue;  // orthographic: no field of view
        // Half the visible height at this depth: for 60 degrees it is depth * tan(30), about 0.577
        // * depth.
        const float halfH = seen.z * std::tan(glm::radians(fov) * 0.5f);
        const glm::vec3 local = glm::vec3(other->worldToCameraMatrix() * glm::vec4(world, 1.f));
        EXPECT_NEAR(seen.y, 0.5f + 0.5f * local.y / halfH, 1e-5f);
        ExpectNear(other->ViewportToWorldPoint(seen), world, "back through the same field of view");
    }
}

// Two cameras asked in turn, one moved or turned between the asks, each map screen points
// through the pose they have now.
TEST_P(CameraTest, EachScreenPointUsesThePoseTheCameraHasNow) {
    auto* go = world.CreateGameObject("second");
    Camera* other = go->AddComponent<Camera>();
    other->SetOrthographic(GetParam());
    // The poses in turn move only, turn only, repeat unchanged, return to the origin with a
    // negative zero, and end on the first camera's own pose.
    const struct {
        glm::vec3 position, euler;
    } poses[] = {
        {{0, 0, 0}, {0, 0, 0}}, {{5, 1, -2}, {0, 0, 0}}, {{5, 1, -2}, {30, -45, 0}},
        {{5, 1, -2}, {30, -45, 0}}, {{-0.f, 0, 0}, {0, 0, 0}}, {{1, 2, -3}, {20, 30, 10}},
    };
    const glm::vec3 screen{300, 1200, 12};
    for (const auto& pose : poses) {
        SCOPED_TRACE(testing::Message() << "at " << pose.position.x << "," << pose.position.y << ","
                                        << pose.position.z << " turned " << pose.euler.y);
        go->transform().SetPosition(pose.position);
        go->transform().SetEulerAngles(pose.euler);
        const glm::vec3 eye = go->transform().position(), fwd = go->transform().forward();
        // With w = 1 the translation applies, so four units along local z must land four units
        // ahead of the eye.
        ExpectNear(glm::vec3(other->cameraToWorldMatrix() * glm::vec4(0, 0, 4, 1)), eye + fwd * 4.f, "four ahead");
        const glm::vec3 first = cam->ScreenToWorldPoint(screen);  // the first camera in between
        const glm::vec3 w = other->ScreenToWorldPoint(screen);
        ExpectNear(other->WorldToScreenPoint(w), screen, "back to the same screen point");
        // Screen z is depth along forward, not the straight distance from the eye.
        EXPECT_NEAR(glm::dot(w - eye, fwd), screen.z, kTol);
        ExpectNear(cam->ScreenToWorldPoint(screen), first, "the first camera keeps its own pose");
        const Ray r = other->ScreenPointToRay({screen.x, screen.y});
        ExpectNear(r.GetPoint(glm::dot(w - r.origin, r.direction)), w, "on the ray of the same pixel");
    }
}

TEST_P(CameraTest, MatricesAgreeWithPointMapping) {
    const glm::vec3 worldPoints[] = {{0, 0, 5}, {3, -1, 8}, {-2, 4, 20}};
    // The view matrix applies first, then the projection.
    glm::mat4 viewProj = cam->projectionMatrix() * cam->worldToCameraMatrix();
    for (const auto& w : worldPoints) {
        glm::vec4 clip = viewProj * glm::vec4(w, 1.f);
        // The division by w gives coordinates from -1 to 1, while the viewport runs from 0 to 1: a
        // viewport x of 0.75 matches 0.5 here.
        glm::vec3 ndc = glm::vec3(clip) / clip.w;
        glm::vec3 v = cam->WorldToViewportPoint(w);
        EXPECT_NEAR(ndc.x, v.x * 2.f - 1.f, kTol);
        EXPECT_NEAR(ndc.y, v.y * 2.f - 1.f, kTol);
    }
    // Left-handed, +z forward: the near plane maps to -1 and the far plane to +1.
    glm::vec3 eye = cam->transform().position(), fwd = cam->transform().forward();
    for (auto [depth, expected] : {std::pair{cam->nearClipPlane(), -1.f}, std::pair{cam->farClipPlane(), 1.f}}) {
        glm::vec4 clip = viewProj * glm::vec4(eye + fwd * depth, 1.f);
        EXPECT_NEAR(clip.z / clip.w, expected, kTol);
    }
    ExpectNear(glm::vec3(cam->worldToCameraMatrix() * glm::vec4(eye + fwd * 3.f, 1.f)), {0, 0, 3}, "view space");
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

TEST(CameraFrustum, FieldOfViewIsVerticalAndAspectFollowsTheScreen) {
    World world;
    auto* cam = world.CreateGameObject("cam")->AddComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 60.f);
    EXPECT_FLOAT_EQ(cam->aspect(), 1080.f / 1920.f);
    // Top-right corner at depth 10 sits at (10 tan30 * aspect, 10 tan30).
    glm::vec3 corner = cam->ScreenToWorldPoint({1080, 1920, 10});
    // Half the height is about 5.77, and half the width 5.77 * 0.5625, about 3.25. In landscape
    // the height stays and the width grows to about 10.26.
    float half = 10.f * std::tan(glm::radians(30.f));
    ExpectNear(corner, {half * 1080.f / 1920.f, half, 10}, "corner");

    Screen::SetSize(1920, 1080);
    EXPECT_FLOAT_EQ(cam->aspect(), 1920.f / 1080.f);
    ExpectNear(cam->ScreenToWorldPoint({1920, 1080, 10}), {half * 1920.f / 1080.f, half, 10}, "landscape corner");
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);

    cam->SetOrthographic(true);
    cam->SetOrthographicSize(4.f);
    // The orthographic size is half the visible height: 4 up and 4 * 0.5625 = 2.25 across,
    // whatever the depth.
    ExpectNear(cam->ScreenToWorldPoint({1080, 1920, 10}), {4.f * 1080.f / 1920.f, 4.f, 10}, "orthographic corner");
}

TEST(CameraMain, PrefersTheTaggedActiveEnabledCamera) {
    World world;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* plain = world.CreateGameObject("plain")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), plain);
    auto* tagged = world.CreateGameObject("tagged")->AddComponent<Camera>();
    tagged->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    // A tagged camera that is switched off loses its preference, and the untagged one answers
    // instead.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), plain);
    tagged->SetEnabled(true);
    plain->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), tagged);
    tagged->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// main() keeps its answer between calls; each change that decides it must still be seen.
TEST(CameraMain, FollowsEveryChangeThatDecidesTheAnswer) {
    World world;
    auto* plain = world.CreateGameObject("plain")->AddComponent<Camera>();
    auto* tagged = world.CreateGameObject("tagged")->AddComponent<Camera>();
    tagged->gameObject().SetTag("MainCamera");
    auto* off = world.CreateGameObject("off");
    off->SetActive(false);
    // Each case makes one change and undoes it, so the next can start with the tagged camera as
    // the answer again.
    struct Case {
        const char* change;
        std::function<void()> make, undo;
        Camera* expected;
    };
    const Case cases[] = {
        {"untagged", [&] { tagged->gameObject().SetTag("Untagged"); },
         [&] { tagged->gameObject().SetTag("MainCamera"); }, plain},
        {"put under an inactive parent", [&] { tagged->transform().SetParent(&off->transform()); },
         [&] { tagged->transform().SetParent(nullptr); }, plain},
        {"its parent switched off", [&] {
             tagged->transform().SetParent(&off->transform());
             off->SetActive(true);
             // Asked while the parent is active, so that an answer is already kept when the parent
             // goes off. The camera's own flags do not change in that step.
             Camera::main();
             off->SetActive(false);
         },
         [&] { tagged->transform().SetParent(nullptr); }, plain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        ASSERT_EQ(Camera::main(), tagged);
        c.make();
        EXPECT_EQ(Camera::main(), c.expected);
        c.undo();
    }
    // Confirms that the last undo worked before the tagged camera is destroyed.
    ASSERT_EQ(Camera::main(), tagged);
    // On its way out from the Destroy call, gone for good at the end of the frame.
    world.Destroy(tagged);
    EXPECT_EQ(Camera::main(), plain);
    world.Step(1.f / 60.f);
    EXPECT_EQ(Camera::main(), plain);
    world.Destroy(&plain->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    world.Step(1.f / 60.f);
    // The answer was null just before, and a new camera must replace that too.
    auto* late = world.CreateGameObject("late")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), late);
    {
        // While this second world lives, main() answers from it and not from the first. Once it is
        // gone at the end of the block, the first world's camera is the answer again.
        World other;
        EXPECT_EQ(Camera::main(), nullptr);
        auto* there = other.CreateGameObject("there")->AddComponent<Camera>();
        EXPECT_EQ(Camera::main(), there);
    }
    EXPECT_EQ(Camera::main(), late);
}

}  // namespace
}  // namespace engine
