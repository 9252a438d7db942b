/*
 * Checks that a sight which keeps its matrices gives the same bits as the camera's own
 * projections. One sight serves two cameras under a shared rig while seeded random rounds change
 * poses, settings, the screen or the cameras themselves. After each change both sides answer the
 * same points, so a change missed by the sight's key shows up as differing bits.
 */
#include "engine/camera_sight.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "engine/screen.h"
#include "engine/world.h"

namespace engine {
namespace {

// Stricter than ==: 0.f and -0.f count as different, and NaNs of the same bits as equal.
bool SameBits(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The plain walk the sight stands for: the camera's own projections and the floor cast.
glm::vec3 PlainSeenOnFloor(const Camera& camera, const glm::vec3& world, float floorHeight) {
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    glm::vec3 seen = world;
    float enter = 0.f;
    if (screen.z > 0.f) {
        // Builds the ray and the plane anew on each call, so the expected value rests on nothing
        // the sight keeps.
        const Ray sight = camera.ScreenPointToRay({screen.x, screen.y});
        if (Plane(glm::vec3(0.f, 1.f, 0.f), glm::vec3(0.f, floorHeight, 0.f)).Raycast(sight, enter))
            seen = sight.GetPoint(enter);
    }
    return seen;
}

// Both cameras get the same local pose, and moving the rig moves them without a change to their
// own local values.
Camera* MakeCamera(World& world, Transform* rig) {
    GameObject* go = world.CreateGameObject("camera");
    go->transform().SetParent(rig, false);
    go->transform().SetLocalPosition({0.f, 9.f, -7.f});
    go->transform().SetLocalEulerAngles({50.f, 0.f, 0.f});
    return go->AddComponent<Camera>();
}

TEST(CameraSightTest, ProjectsAsTheCameraDoesBetweenRandomChanges) {
    World world;
    Transform* rig = &world.CreateGameObject("rig")->transform();
    Camera* cams[2] = {MakeCamera(world, rig), MakeCamera(world, rig)};
    CameraSight sight;
    std::mt19937 rng(16);
    std::uniform_real_distribution<float> coord(-12.f, 12.f);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    int kept = 0;
    for (int round = 0; round < 600; ++round) {
        Camera* cam = cams[rng() % 2];
        Transform& pose = cam->transform();
        // Cases 0 to 9 each make a change; 10 and 11 fall to the default, about 100 of the 600
        // rounds.
        switch (rng() % 12) {
            case 0: pose.SetLocalPosition({coord(rng), coord(rng), coord(rng)}); break;
            case 1: pose.SetLocalEulerAngles({coord(rng) * 7.f, coord(rng) * 15.f, coord(rng)}); break;
            case 2: rig->SetLocalPosition({coord(rng), coord(rng), coord(rng)}); break;
            case 3: rig->SetLocalEulerAngles({0.f, coord(rng) * 15.f, 0.f}); break;
            case 4: cam->SetFieldOfView(20.f + 100.f * unit(rng)); break;
            // A near plane of 0 puts the origin of a perspective ray at the eye itself.
            case 5: cam->SetNearClipPlane(rng() % 4 == 0 ? 0.f : unit(rng)); break;
            case 6: cam->SetOrthographic(!cam->orthographic()); break;
            case 7: cam->SetOrthographicSize(1.f + 9.f * unit(rng)); break;
            case 8: Screen::SetSize(rng() % 2 ? 1080 : 1920, rng() % 2 ? 1920 : 1080); break;
            case 9: {
                // A camera gone, and a new one in its place.
                const int gone = static_cast<int>(rng() % 2);
                world.Destroy(&cams[gone]->gameObject());
                // The step lets the destroyed camera go before its successor is made.
                world.Step(1.f / 60.f);
                cams[gone] = MakeCamera(world, rig);
                // The camera picked above may be the one just destroyed, so the checks below must
                // use the new one; pose is not read after the switch.
                cam = cams[gone];
                break;
            }
            default: ++kept; break;  // nothing moved: the kept matrices answer
        }
        // The first point meets whatever the round changed; the later ones ask again with nothing
        // moved.
        for (int i = 0; i < 4; ++i) {
            // Now and then the camera's own place or a point on its plane: no direction there.
            glm::vec3 p{coord(rng), coord(rng) * 0.5f, coord(rng)};
            if (i == 3) p = cam->transform().position();
            // Floors from a few heights (both zeros among them) come again; others are new.
            const float floors[] = {0.f, -0.f, 0.5f, -1.25f};
            const float floor = rng() % 3 ? floors[rng() % 4] : coord(rng) * 0.25f;
            const std::string where = "round " + std::to_string(round) + " point " + std::to_string(i);
            const glm::vec3 screen = cam->WorldToScreenPoint(p);
            ASSERT_TRUE(SameBits(sight.WorldToScreenPoint(*cam, p), screen)) << where;
            const Ray plain = cam->ScreenPointToRay({screen.x, screen.y});
            const Ray kept_ray = sight.ScreenPointToRay(*cam, {screen.x, screen.y});
            ASSERT_TRUE(SameBits(kept_ray.origin, plain.origin) && SameBits(kept_ray.direction, plain.direction))
                << where;
            ASSERT_TRUE(SameBits(sight.SeenOnFloor(*cam, p, floor), PlainSeenOnFloor(*cam, p, floor))) << where;
        }
    }
    // The screen size is shared by the whole program, so it is put back for the tests that run
    // after this one.
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
    // Guards the test itself: without enough unchanged rounds it would say little about kept
    // answers.
    EXPECT_GT(kept, 60);
}

}  // namespace
}  // namespace engine
