/*
 * Checks box and sphere colliders against geometry worked out by hand: where rays hit them, what
 * world bounds they report, which pairs overlap, which rigidbody they answer for and when queries
 * skip them. The table tests give each row a World of its own, so no row meets another's objects.
 * AddShape puts a row's shape behind the Collider base, which lets boxes and spheres share one
 * loop. The two tests of changes after a read depend on order: the first read fills what the
 * collider keeps, and without it a stale answer could not show up in the second.
 */
#include "engine/collider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics.h"
#include "engine/rigidbody.h"
#include "engine/world.h"

namespace engine {
namespace {

// Absolute, not relative: distances here stay around 10 or less, where float rounding is well
// below this.
constexpr float kTol = 1e-4f;

// Compares axis by axis without stopping the test, so one run reports each axis that is off,
// labelled with the case's name.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, kTol) << what;
    EXPECT_NEAR(a.y, b.y, kTol) << what;
    EXPECT_NEAR(a.z, b.z, kTol) << what;
}

enum class Shape { Box, Sphere };

// One row of the ray table: the object's transform, the shape in local space, the ray and the
// expected answer. Distance and normal are compared only when hit is true, so rows that miss leave
// them zero.
struct RayCase {
    const char* name;
    Shape shape;
    glm::vec3 position;
    glm::vec3 euler;
    glm::vec3 scale;
    glm::vec3 center;
    glm::vec3 size;  // box size; x is the sphere radius
    Ray ray;
    float maxDistance;
    bool hit;
    float distance;
    glm::vec3 normal;
};

// A sphere takes its radius from size.x and ignores y and z. The caller gets the base pointer, so
// the checks go through the virtual interface.
Collider* AddShape(GameObject* go, Shape s, glm::vec3 center, glm::vec3 size) {
    if (s == Shape::Box) return go->AddComponent<BoxCollider>(center, size);
    return go->AddComponent<SphereCollider>(center, size.x);
}

// Each row isolates one rule of placing a shape in the world. The ray goes through Physics instead
// of the collider itself, so the test also needs the collider to be registered there.
TEST(ColliderRaycast, HitsShapesThroughTheirTransform) {
    const float inf = Physics::kInfinity;
    const glm::vec3 fwd(0, 0, 1);
    // Half the diagonal of a unit square, about 0.7071. The box turned 45 degrees has its near
    // edge at z = 5 - 0.7071, and a ray 0.2 to the side meets the slanted face 0.2 further on, at
    // 4.4929.
    const float r2 = std::sqrt(0.5f);
    // Expected distances follow from centre and half size. Stretched box: half depth 0.5 * 4 = 2,
    // so 10 - 2 = 8. Offset box: the local centre 1 is scaled to 2, so the middle is at 7, the
    // half size is 1 and the hit at 6. Scale before rotation: the doubled x axis is turned onto z,
    // so 5 - 1 = 4. Grazed sphere: radius 1 at offset 0.6 leaves sqrt(1 - 0.36) = 0.8, so 5 - 0.8
    // = 4.2.
    const RayCase cases[] = {
        {"unit box", Shape::Box, {0, 0, 5}, {}, {1, 1, 1}, {}, {1, 1, 1}, Ray({0, 0, 0}, fwd), inf, true, 4.5f,
         {0, 0, -1}},
        {"box stretched along the ray", Shape::Box, {0, 0, 10}, {}, {1, 1, 4}, {}, {1, 1, 1}, Ray({0, 0, 0}, fwd),
         inf, true, 8.f, {0, 0, -1}},
        {"box turned 45 degrees, hit on a slanted face", Shape::Box, {0, 0, 5}, {0, 45, 0}, {1, 1, 1}, {},
         {1, 1, 1}, Ray({0.2f, 0, 0}, fwd), inf, true, 5.f - r2 + 0.2f, {r2, 0, -r2}},
        {"scale is applied before rotation", Shape::Box, {0, 0, 5}, {0, 90, 0}, {2, 1, 1}, {}, {1, 1, 1},
         Ray({0, 0, 0}, fwd), inf, true, 4.f, {0, 0, -1}},
        {"box centre offset in local space", Shape::Box, {0, 0, 5}, {0, 0, 0}, {2, 2, 2}, {0, 0, 1}, {1, 1, 1},
         Ray({0, 0, 0}, fwd), inf, true, 6.f, {0, 0, -1}},
        {"box hit from above", Shape::Box, {0, 0, 0}, {}, {1, 1, 1}, {}, {2, 2, 2}, Ray({0, 10, 0}, {0, -1, 0}),
         inf, true, 9.f, {0, 1, 0}},
        {"ray beside the box", Shape::Box, {0, 0, 5}, {}, {1, 1, 1}, {}, {1, 1, 1}, Ray({0.6f, 0, 0}, fwd), inf,
         false, 0, {}},
        {"box behind the ray", Shape::Box, {0, 0, -5}, {}, {1, 1, 1}, {}, {1, 1, 1}, Ray({0, 0, 0}, fwd), inf,
         false, 0, {}},
        {"ray starting inside the box", Shape::Box, {0, 0, 0}, {}, {1, 1, 1}, {}, {4, 4, 4}, Ray({0, 0, 0}, fwd),
         inf, false, 0, {}},
        {"box beyond max distance", Shape::Box, {0, 0, 5}, {}, {1, 1, 1}, {}, {1, 1, 1}, Ray({0, 0, 0}, fwd), 4.4f,
         false, 0, {}},
        {"sphere radius uses the largest scale axis", Shape::Sphere, {0, 0, 5}, {}, {1, 3, 2}, {}, {0.5f, 0, 0},
         Ray({0, 0, 0}, fwd), inf, true, 3.5f, {0, 0, -1}},
        {"sphere centre is scaled with the object", Shape::Sphere, {0, 0, 5}, {}, {2, 2, 2}, {0, 0, 1},
         {0.5f, 0, 0}, Ray({0, 0, 0}, fwd), inf, true, 6.f, {0, 0, -1}},
        {"sphere grazed off centre", Shape::Sphere, {0, 0, 5}, {}, {1, 1, 1}, {}, {1, 0, 0},
         Ray({0.6f, 0, 0}, fwd), inf, true, 4.2f, {0.6f, 0, -0.8f}},
        {"ray starting inside the sphere", Shape::Sphere, {0, 0, 0}, {}, {1, 1, 1}, {}, {2, 0, 0},
         Ray({0, 0, 0}, fwd), inf, false, 0, {}},
        {"sphere missed", Shape::Sphere, {0, 0, 5}, {}, {1, 1, 1}, {}, {0.5f, 0, 0}, Ray({0.51f, 0, 0}, fwd), inf,
         false, 0, {}},
    };
    for (const auto& c : cases) {
        World world;
        auto* go = world.CreateGameObject(c.name);
        go->transform().SetPosition(c.position);
        go->transform().SetEulerAngles(c.euler);
        go->transform().SetLocalScale(c.scale);
        Collider* col = AddShape(go, c.shape, c.center, c.size);

        RaycastHit hit;
        bool got = Physics::Raycast(c.ray, hit, c.maxDistance);
        // A wrong hit or miss ends the whole test here, since the fields below would mean nothing.
        ASSERT_EQ(got, c.hit) << c.name;
        if (!got) continue;
        EXPECT_EQ(hit.collider, col) << c.name;
        EXPECT_EQ(hit.gameObject(), go) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, kTol) << c.name;
        // The point is measured against the expected distance, not the reported one, so a wrong
        // distance cannot hide a wrong point.
        ExpectNear(hit.point, c.ray.GetPoint(c.distance), c.name);
        ExpectNear(hit.normal, c.normal, c.name);
    }
}

// The child has no scale of its own. The parent's 2 moves it from local z 2 to world z 4 and
// doubles the default half size 0.5 to 1, so the near face is at z = 3.
TEST(ColliderRaycast, ParentScaleCountsThroughLossyScale) {
    World world;
    auto* parent = world.CreateGameObject("parent");
    parent->transform().SetLocalScale({2, 2, 2});
    auto* child = world.CreateGameObject("child", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 2});
    auto* box = child->AddComponent<BoxCollider>();

    Bounds b = box->bounds();
    ExpectNear(b.center, {0, 0, 4}, "centre");
    ExpectNear(b.extents, {1, 1, 1}, "extents");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 3.f, kTol);
}

TEST(ColliderBounds, RotatedBoxBoundsEncloseItsCorners) {
    World world;
    auto* go = world.CreateGameObject("box");
    go->transform().SetEulerAngles({0, 0, 45});
    auto* box = go->AddComponent<BoxCollider>(glm::vec3(0), glm::vec3(2, 1, 1));
    Bounds b = box->bounds();
    // A 2x1 face turned 45 degrees spans (1 + 0.5) * sqrt(0.5) each way in x and y.
    float e = 1.5f * std::sqrt(0.5f);
    // The turn is about z, so the half depth stays 0.5.
    ExpectNear(b.extents, {e, e, 0.5f}, "extents");
}

// Bounds are kept between steps: whatever moves the shape after a read shows in the next one.
TEST(ColliderBounds, FollowEveryChangeAfterARead) {
    // One change and the world bounds expected after it. The changes are lambdas without captures,
    // held as plain function pointers, so they reach the scene only through their arguments.
    struct Case {
        const char* change;
        Shape shape;
        void (*apply)(Collider& c, Transform& parent, Transform& other);
        glm::vec3 center, extents;
    };
    // The shape, 2 wide (radius 1), sits at local (0,0,1) under a parent at the origin.
    const float r2 = std::sqrt(2.f);
    // Each static_cast relies on the Shape in its own row. Turning the 2 wide box 45 degrees gives
    // (1 + 1) * sqrt(0.5) = sqrt(2) in x and y. Turning the parent 90 degrees about y swings the
    // local offset (0,0,1) to (1,0,0). SetParent with false keeps that local offset, so under the
    // other parent at y 10 the shape lands at (0,10,1). Scaling the sphere's parent by (3,1,1)
    // triples the radius but leaves the centre at z 1, because the z scale is still 1.
    const Case cases[] = {
        {"the parent moves", Shape::Box, [](Collider&, Transform& p, Transform&) { p.SetPosition({5, 0, 0}); },
         {5, 0, 1}, {1, 1, 1}},
        {"the parent grows", Shape::Box, [](Collider&, Transform& p, Transform&) { p.SetLocalScale({2, 2, 2}); },
         {0, 0, 2}, {2, 2, 2}},
        {"the shape turns", Shape::Box, [](Collider& c, Transform&, Transform&) { c.transform().SetEulerAngles({0, 0, 45}); },
         {0, 0, 1}, {r2, r2, 1}},
        {"the parent turns", Shape::Box, [](Collider&, Transform& p, Transform&) { p.SetEulerAngles({0, 90, 0}); },
         {1, 0, 0}, {1, 1, 1}},
        {"the box's centre", Shape::Box,
         [](Collider& c, Transform&, Transform&) { static_cast<BoxCollider&>(c).SetCenter({0, 1, 0}); }, {0, 1, 1}, {1, 1, 1}},
        {"the box's size", Shape::Box,
         [](Collider& c, Transform&, Transform&) { static_cast<BoxCollider&>(c).SetSize({4, 2, 2}); }, {0, 0, 1}, {2, 1, 1}},
        {"moved under another parent", Shape::Box,
         [](Collider& c, Transform&, Transform& o) { c.transform().SetParent(&o, false); }, {0, 10, 1}, {1, 1, 1}},
        {"the sphere's parent grows", Shape::Sphere, [](Collider&, Transform& p, Transform&) { p.SetLocalScale({3, 1, 1}); },
         {0, 0, 1}, {3, 3, 3}},
        {"the sphere's radius", Shape::Sphere,
         [](Collider& c, Transform&, Transform&) { static_cast<SphereCollider&>(c).SetRadius(2); }, {0, 0, 1}, {2, 2, 2}},
        {"the sphere's centre", Shape::Sphere,
         [](Collider& c, Transform&, Transform&) { static_cast<SphereCollider&>(c).SetCenter({1, 0, 0}); }, {1, 0, 1}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        World world;
        auto* parent = world.CreateGameObject("parent");
        auto* other = world.CreateGameObject("other");
        other->transform().SetPosition({0, 10, 0});
        auto* go = world.CreateGameObject("shape", &parent->transform());
        go->transform().SetLocalPosition({0, 0, 1});
        // Box size 2 and sphere radius 1 give the same extents of 1, so the checks before the
        // change fit both shapes.
        Collider* col = AddShape(go, c.shape, {}, {c.shape == Shape::Box ? 2.f : 1.f, 2, 2});
        // These reads must come before the change: they leave bounds behind that the change has to
        // outdate.
        ExpectNear(col->bounds().center, {0, 0, 1}, std::string(c.change) + ": before");
        ExpectNear(col->bounds().extents, {1, 1, 1}, std::string(c.change) + ": before");
        RaycastHit before;
        // A box keeps its world pose apart from its bounds, so a ray test is needed as well to
        // fill that before the change.
        ASSERT_TRUE(col->Raycast(Ray({0, 10, 1}, {0, -1, 0}), before, 100.f)) << c.change;
        c.apply(*col, parent->transform(), other->transform());
        ExpectNear(col->bounds().center, c.center, c.change);
        ExpectNear(col->bounds().extents, c.extents, c.change);
        // The ray test reads the shape's place in the world as well: straight down onto its top.
        RaycastHit hit;
        // Starting 10 above the expected centre, the ray travels 10 less the half height: 8 for
        // the box grown to half height 2, 7 for the sphere grown to radius 3.
        ASSERT_TRUE(col->Raycast(Ray(c.center + glm::vec3(0, 10, 0), {0, -1, 0}), hit, 100.f)) << c.change;
        EXPECT_NEAR(hit.distance, 10.f - c.extents.y, kTol) << c.change;
    }
}

// The rigidbody a collider belongs to is kept too: every change of it after a read counts.
TEST(ColliderBody, FollowsEveryChangeAfterARead) {
    // The expected body is returned by the change itself, because in one row it does not exist
    // until the change adds it.
    struct Case {
        const char* change;
        // Returns the rigidbody the collider should report afterwards.
        Rigidbody* (*apply)(World& w, GameObject& shape, GameObject& parent, Rigidbody& parentBody);
    };
    // Losing the body by disabling, destroying or unparenting must give null at once. A body on
    // the shape itself wins over the parent's, being nearer. The last row alters the hierarchy
    // above the body but not the link from shape to body, so the answer must stay the same.
    const Case cases[] = {
        {"the parent's body switched off",
         [](World&, GameObject&, GameObject&, Rigidbody& b) -> Rigidbody* { b.SetEnabled(false); return nullptr; }},
        {"the parent's body destroyed",
         [](World& w, GameObject&, GameObject&, Rigidbody& b) -> Rigidbody* { w.Destroy(&b); return nullptr; }},
        {"a body added on the shape itself",
         [](World&, GameObject& s, GameObject&, Rigidbody&) { return s.AddComponent<Rigidbody>(); }},
        {"the shape moved out from under the body",
         [](World&, GameObject& s, GameObject&, Rigidbody&) -> Rigidbody* { s.transform().SetParent(nullptr); return nullptr; }},
        {"the body's object left for a new parent, with the body",
         [](World& w, GameObject&, GameObject& p, Rigidbody& b) {
             p.transform().SetParent(&w.CreateGameObject("grandparent")->transform());
             return &b;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        World world;
        auto* parent = world.CreateGameObject("parent");
        auto* body = parent->AddComponent<Rigidbody>();
        auto* shape = world.CreateGameObject("shape", &parent->transform());
        auto* col = shape->AddComponent<BoxCollider>();
        // Fills the kept body, so that the next read has something outdated to return if a change
        // goes unnoticed.
        ASSERT_EQ(col->attachedRigidbody(), body);
        Rigidbody* want = c.apply(world, *shape, *parent, *body);
        EXPECT_EQ(col->attachedRigidbody(), want);
        // Runs a frame so that the end of frame removal of a destroyed body happens too, and the
        // answer must survive it.
        world.Step(1.f / 60.f);
        EXPECT_EQ(col->attachedRigidbody(), want) << "after the frame";
    }
}

// Boxes stand along one ray at z 2, 4, 6, 8 and 10, each but the last out of the simulation for a
// different reason.
TEST(ColliderSimulation, DisabledInactiveAndDestroyedCollidersAreSkipped) {
    World world;
    auto make = [&](const char* name, float z, Transform* parent = nullptr) {
        auto* go = world.CreateGameObject(name, parent);
        // World position, so z is the distance along the ray whatever the parent.
        go->transform().SetPosition({0, 0, z});
        return go->AddComponent<BoxCollider>();
    };
    auto* disabled = make("disabled", 2);
    disabled->SetEnabled(false);
    auto* inactive = make("inactive", 4);
    inactive->gameObject().SetActive(false);
    auto* parent = world.CreateGameObject("parent");
    parent->SetActive(false);
    make("inactive parent", 6, &parent->transform());
    auto* destroyed = make("destroyed", 8);
    world.Destroy(&destroyed->gameObject());  // still there until the end of the frame
    auto* live = make("live", 10);

    const Ray ray({0, 0, 0}, {0, 0, 1});
    auto hits = Physics::RaycastAll(ray);
    // Must hold before hits[0] is read.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, live);

    // Brings back the boxes at 2 and 6. Those at 4 and 8 stay out, which leaves three hits with
    // the one at 2 nearest.
    disabled->SetEnabled(true);
    parent->SetActive(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, disabled);
    EXPECT_EQ(Physics::RaycastAll(ray).size(), 3u);
}

// Shape a stays at the origin, so posB is also the offset between the two centres.
struct OverlapCase {
    const char* name;
    Shape a, b;
    glm::vec3 posB;
    glm::vec3 eulerA, eulerB;
    bool overlap;
};

// Rows sit just either side of the limit. A box turned 45 degrees reaches 0.7071, so with 0.5 from
// the other the limit is 1.2071: 1.15 overlaps, 1.25 does not. The diamonds are 0.8 * sqrt(2) =
// 1.131 apart along the diagonal, where their half sizes sum to 1. Corner against face allows
// 0.866 + 0.5 = 1.366, between the rows' 1.45 and 1.3. Crossed edges allow 2 * 0.7071 = 1.414. The
// sphere off the corner is 0.4 * sqrt(2) = 0.566 away, beyond its radius 0.5.
TEST(ColliderOverlap, ShapePairs) {
    const OverlapCase cases[] = {
        {"boxes apart", Shape::Box, Shape::Box, {1.1f, 0, 0}, {}, {}, false},
        {"boxes overlapping", Shape::Box, Shape::Box, {0.9f, 0, 0}, {}, {}, true},
        {"boxes touching", Shape::Box, Shape::Box, {1.f, 0, 0}, {}, {}, true},
        {"turned box reaching in", Shape::Box, Shape::Box, {1.15f, 0, 0}, {}, {0, 0, 45}, true},
        {"turned box just short", Shape::Box, Shape::Box, {1.25f, 0, 0}, {}, {0, 0, 45}, false},
        // Their world bounds overlap, but the diamonds are apart along their shared diagonal.
        {"diamonds side by side", Shape::Box, Shape::Box, {0.8f, 0.8f, 0}, {0, 0, 45}, {0, 0, 45}, false},
        {"diamonds overlapping", Shape::Box, Shape::Box, {0.6f, 0.6f, 0}, {0, 0, 45}, {0, 0, 45}, true},
        // b's face looks back along (1,1,1) at a's corner: only b's own face axis separates them.
        {"box face short of a corner", Shape::Box, Shape::Box, {0.8372f, 0.8372f, 0.8372f}, {},
         {-35.26439f, 45, 0}, false},
        {"corner poking into a box face", Shape::Box, Shape::Box, {0.7506f, 0.7506f, 0.7506f}, {},
         {-35.26439f, 45, 0}, true},
        // Crossed edges (a's along z, b's along y): only the axis across both edges separates them.
        {"crossed edges apart", Shape::Box, Shape::Box, {1.5f, 0, 0}, {0, 0, 45}, {0, 45, 0}, false},
        {"crossed edges cutting in", Shape::Box, Shape::Box, {1.35f, 0, 0}, {0, 0, 45}, {0, 45, 0}, true},
        {"sphere on a box face", Shape::Box, Shape::Sphere, {1.f, 0, 0}, {}, {}, true},
        {"sphere near a box corner", Shape::Box, Shape::Sphere, {0.85f, 0.85f, 0}, {}, {}, true},
        {"sphere off a box corner", Shape::Box, Shape::Sphere, {0.9f, 0.9f, 0}, {}, {}, false},
        {"sphere beside a turned box", Shape::Sphere, Shape::Box, {0, 0.95f, 0}, {}, {0, 0, 45}, true},
        {"spheres touching", Shape::Sphere, Shape::Sphere, {1.f, 0, 0}, {}, {}, true},
        {"spheres apart", Shape::Sphere, Shape::Sphere, {0.7f, 0.72f, 0}, {}, {}, false},
    };
    for (const auto& c : cases) {
        World world;
        auto* ga = world.CreateGameObject("a");
        ga->transform().SetEulerAngles(c.eulerA);
        auto* gb = world.CreateGameObject("b");
        gb->transform().SetPosition(c.posB);
        gb->transform().SetEulerAngles(c.eulerB);
        // Both shapes are 1 wide: a unit cube, or a sphere of radius 0.5.
        Collider* a = AddShape(ga, c.a, {}, c.a == Shape::Box ? glm::vec3(1) : glm::vec3(0.5f));
        Collider* b = AddShape(gb, c.b, {}, c.b == Shape::Box ? glm::vec3(1) : glm::vec3(0.5f));
        EXPECT_EQ(a->Overlaps(*b), c.overlap) << c.name;
        // Overlap must not depend on which shape is asked, which matters most for the mixed box
        // and sphere rows.
        EXPECT_EQ(b->Overlaps(*a), c.overlap) << c.name << " (swapped)";
    }
}

}  // namespace
}  // namespace engine
