#include "engine/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/rigidbody.h"
#include "engine/world.h"

namespace engine {
namespace {

constexpr float kTol = 1e-4f;

// ---- LayerMask ----

TEST(LayerMaskTest, BuiltInAndRegisteredNames) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "unnamed layers must not match the empty name";

    LayerMask::SetLayerName(20, "MaskTestA");
    LayerMask::SetLayerName(21, "MaskTestB");
    EXPECT_EQ(LayerMask::NameToLayer("MaskTestB"), 21);
    EXPECT_EQ(LayerMask::LayerToName(20), "MaskTestA");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    EXPECT_EQ(LayerMask::GetMask({"MaskTestA", "Nope", "MaskTestB"}), (1 << 20) | (1 << 21));
    EXPECT_EQ(LayerMask::GetMask({"UI"}), 1 << 5);

    LayerMask::SetLayerName(31, "MaskTestTop");
    EXPECT_EQ(LayerMask::GetMask({"MaskTestTop"}), static_cast<int>(1u << 31));
}

// ---- Queries ----

class QueryTest : public ::testing::Test {
protected:
    Collider* Box(const char* name, glm::vec3 pos, int layer = 0) {
        auto* go = world.CreateGameObject(name);
        go->transform().SetPosition(pos);
        go->SetLayer(layer);
        return go->AddComponent<BoxCollider>();
    }
    World world;
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
};

TEST_F(QueryTest, LayerMaskSelectsColliders) {
    LayerMask::SetLayerName(8, "QueryEnemy");
    LayerMask::SetLayerName(9, "QueryWall");
    Box("ignored", {0, 0, 1}, LayerMask::kIgnoreRaycast);
    Box("enemy", {0, 0, 3}, 8);
    auto* wall = Box("wall", {0, 0, 6}, 9);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, LayerMask::GetMask({"QueryWall"})));
    EXPECT_EQ(hit.collider, wall);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject()->name(), "enemy") << "the default mask leaves out Ignore Raycast";
    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, ~0));
    EXPECT_EQ(hit.gameObject()->name(), "ignored");
    EXPECT_FALSE(Physics::Raycast(ray, hit, Physics::kInfinity, 1 << 10));
}

TEST_F(QueryTest, NonAllocKeepsTheNearestWithinCapacity) {
    // Created out of distance order so neither creation nor registration order gives the answer.
    for (float z : {8.f, 2.f, 10.f, 6.f, 4.f}) Box(("z" + std::to_string(int(z))).c_str(), {0, 0, z});

    RaycastHit buffer[8];
    ASSERT_EQ(Physics::RaycastNonAlloc(ray, buffer, 3), 3);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(buffer[i].distance, 1.5f + 2.f * i, kTol) << i;

    EXPECT_EQ(Physics::RaycastNonAlloc(ray, buffer, 8), 5);
    EXPECT_EQ(Physics::RaycastNonAlloc(ray, buffer, 0), 0);
    EXPECT_EQ(Physics::RaycastNonAlloc(ray, buffer, 8, 5.6f), 3) << "max distance cuts before capacity";

    auto all = Physics::RaycastAll(ray);
    ASSERT_EQ(all.size(), 5u);
    for (size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].distance, all[i].distance);
}

TEST_F(QueryTest, TriggersAreHitUnlessIgnored) {
    auto* trigger = Box("trigger", {0, 0, 2});
    trigger->SetTrigger(true);
    auto* solid = Box("solid", {0, 0, 5});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, trigger);
    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, solid);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 2}, 0.1f, ~0, QueryTriggerInteraction::Ignore).size(), 0u);
}

TEST_F(QueryTest, OverlapSphereAllocatingAndBounded) {
    auto* a = Box("a", {0, 0, 0});
    auto* b = Box("b", {1.4f, 0, 0});
    Box("far", {3, 0, 0});
    auto* c = Box("c", {0, 1.2f, 0}, 7);
    Box("diagonal", {1.3f, 1.3f, 0});  // its bounds reach the sphere's bounds, its corner does not

    auto found = Physics::OverlapSphere({0, 0, 0}, 1.f);
    EXPECT_EQ(found, (std::vector<Collider*>{a, b, c}));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.f, ~(1 << 7)), (std::vector<Collider*>{a, b}));

    Collider* buffer[4] = {};
    ASSERT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 1.f, buffer, 2), 2);
    EXPECT_EQ(buffer[0], a);
    EXPECT_EQ(buffer[1], b);
    EXPECT_EQ(buffer[2], nullptr) << "nothing is written past capacity";
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 1.f, buffer, 4), 3);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 1.f, buffer, 0), 0);

    EXPECT_TRUE(Physics::CheckSphere({3, 0.9f, 0}, 0.5f));
    EXPECT_FALSE(Physics::CheckSphere({6, 0, 0}, 1.f));
}

// Each shape's own ray test over every collider, ordered as a query answers: nearest first,
// creation order among equal distances.
std::vector<RaycastHit> ExactHits(const std::vector<Collider*>& all, const Ray& ray, float maxDistance) {
    std::vector<RaycastHit> hits;
    for (Collider* c : all) {
        RaycastHit h;
        if (c->Raycast(ray, h, maxDistance)) hits.push_back(h);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

TEST_F(QueryTest, RaysFindWhatEveryShapesOwnTestFinds) {
    // Turned, scaled boxes and spheres under a scaled parent, two boxes in one place (a tie),
    // and rays aimed at corners and edge points, where only rounding decides a hit.
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> u(-1.f, 1.f);
    auto* parent = world.CreateGameObject("parent");
    parent->transform().SetLocalScale({1.5f, 0.5f, 2.f});
    std::vector<Collider*> all;
    std::vector<glm::vec3> aims;
    for (int i = 0; i < 40; ++i) {
        auto* go = world.CreateGameObject("shape" + std::to_string(i), i % 3 == 0 ? &parent->transform() : nullptr);
        go->transform().SetPosition({u(rng) * 8.f, u(rng) * 8.f, u(rng) * 8.f});
        go->transform().SetEulerAngles(i % 4 == 0 ? glm::vec3(0.f) : glm::vec3(u(rng), u(rng), u(rng)) * 180.f);
        go->transform().SetLocalScale(glm::vec3(1.f) + glm::abs(glm::vec3(u(rng), u(rng), u(rng))));
        if (i % 5 == 4) {
            all.push_back(go->AddComponent<SphereCollider>());
            aims.push_back(go->transform().position());
            continue;
        }
        auto* box = go->AddComponent<BoxCollider>(glm::vec3(0.f), glm::vec3(1.f, 0.5f, 2.f));
        all.push_back(box);
        const Transform& t = go->transform();
        for (glm::vec3 corner : {glm::vec3(0.5f, 0.25f, 1.f), glm::vec3(-0.5f, 0.25f, -1.f), glm::vec3(0.5f, 0.f, 1.f)})
            aims.push_back(t.TransformPoint(corner));
    }
    auto* twin = world.CreateGameObject("twin");
    twin->transform().SetPosition(all[1]->transform().position());
    twin->transform().SetRotation(all[1]->transform().rotation());
    twin->transform().SetLocalScale(all[1]->transform().lossyScale());
    all.push_back(twin->AddComponent<BoxCollider>(glm::vec3(0.f), glm::vec3(1.f, 0.5f, 2.f)));
    aims.push_back(twin->transform().position());

    auto expectSame = [&](const Ray& r, float maxDistance, const std::string& what) -> size_t {
        const auto got = Physics::RaycastAll(r, maxDistance);
        const auto want = ExactHits(all, r, maxDistance);
        EXPECT_EQ(got.size(), want.size()) << what;
        if (got.size() != want.size()) return 0;
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].collider, want[k].collider) << what << " hit " << k;
            EXPECT_EQ(got[k].distance, want[k].distance) << what << " hit " << k;
        }
        return want.size();
    };
    size_t found = 0;
    for (size_t a = 0; a < aims.size(); ++a) {
        const glm::vec3 from(u(rng) * 20.f, u(rng) * 20.f, u(rng) * 20.f);
        const Ray r(from, aims[a] - from);
        found += expectSame(r, Physics::kInfinity, "aim " + std::to_string(a));
        // Cut just past the aimed point.
        expectSame(r, glm::length(aims[a] - from) * 1.0001f, "short aim " + std::to_string(a));
        // Along an axis, so a direction component is zero.
        expectSame(Ray({aims[a].x, aims[a].y, -30.f}, {0.f, 0.f, 1.f}), Physics::kInfinity, "axis aim " + std::to_string(a));
    }
    EXPECT_GT(found, aims.size()) << "the rays must hit something to compare";
    const auto tie = Physics::RaycastAll(Ray({all[1]->transform().position().x, 40.f, all[1]->transform().position().z}, {0, -1, 0}));
    const auto firstOfTwins = std::find_if(tie.begin(), tie.end(), [&](const RaycastHit& h) { return h.collider == all[1] || h.collider == all.back(); });
    ASSERT_NE(firstOfTwins, tie.end());
    EXPECT_EQ(firstOfTwins->collider, all[1]) << "equal distances come in creation order";

    // Moved after a query: the next query sees the new place.
    all[2]->transform().SetPosition({50.f, 0.f, 0.f});
    parent->transform().SetLocalScale({3.f, 1.f, 1.f});
    for (size_t a = 0; a < aims.size(); a += 3)
        expectSame(Ray({aims[a].x, aims[a].y, -30.f}, {0.f, 0.f, 1.f}), Physics::kInfinity, "after the move " + std::to_string(a));
    expectSame(Ray({50.f, 0.f, -30.f}, {0.f, 0.f, 1.f}), Physics::kInfinity, "at the new place");
}

// Rays share the boxes read by the query before them while nothing changed: every change
// that can move a shape, grow it or take it out of a query is seen by the next query.
TEST_F(QueryTest, EveryChangeBetweenRaysIsSeenByTheNextRay) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-1.f, 1.f);
    auto* parent = world.CreateGameObject("parent");
    std::vector<Collider*> all;
    for (int i = 0; i < 24; ++i) {
        auto* go = world.CreateGameObject("shape" + std::to_string(i), i % 4 == 0 ? &parent->transform() : nullptr);
        go->transform().SetPosition({u(rng) * 10.f, u(rng) * 3.f, u(rng) * 10.f});
        go->transform().SetEulerAngles(glm::vec3(0.f, u(rng) * 90.f, 0.f));
        if (i % 3 == 2) all.push_back(go->AddComponent<SphereCollider>());
        else all.push_back(go->AddComponent<BoxCollider>(glm::vec3(0.f), glm::vec3(1.f, 0.5f, 1.f)));
    }
    auto* box = static_cast<BoxCollider*>(all[1]);
    auto* sphere = static_cast<SphereCollider*>(all[2]);
    const int hidden = 9;
    LayerMask::SetLayerName(hidden, "QueryHidden");
    const int shown = ~(1 << hidden);

    // Each shape's own test over the colliders a query may see now, nearest first.
    auto expectSeen = [&](const std::string& what) {
        for (size_t k = 0; k < all.size(); ++k) {
            const glm::vec3 at = all[k]->transform().position();
            for (glm::vec3 off : {glm::vec3(0.f), glm::vec3(2.5f, 0.f, 0.f), glm::vec3(0.f, 2.5f, 0.f)}) {
                for (auto q : {QueryTriggerInteraction::Collide, QueryTriggerInteraction::Ignore}) {
                    const Ray r({at.x + off.x, at.y + off.y, -40.f}, {0.f, 0.f, 1.f});
                    std::vector<Collider*> live;
                    for (Collider* c : all)
                        if (c->inSimulation() && c->layer() != hidden && !(c->isTrigger() && q == QueryTriggerInteraction::Ignore))
                            live.push_back(c);
                    const auto want = ExactHits(live, r, Physics::kInfinity);
                    const auto got = Physics::RaycastAll(r, Physics::kInfinity, shown, q);
                    ASSERT_EQ(got.size(), want.size()) << what << ", ray through shape " << k;
                    for (size_t h = 0; h < got.size(); ++h) EXPECT_EQ(got[h].collider, want[h].collider) << what;
                }
            }
        }
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"a shape moved", [&] { all[3]->transform().SetPosition({30.f, 0.f, 5.f}); }},
        {"a parent moved", [&] { parent->transform().SetPosition({0.f, 1.f, 3.f}); }},
        {"a parent scaled", [&] { parent->transform().SetLocalScale({4.f, 1.f, 1.f}); }},
        {"a box grown", [&] { box->SetSize({7.f, 7.f, 1.f}); }},
        {"a box's centre moved", [&] { box->SetCenter({2.5f, 0.f, 0.f}); }},
        {"a sphere grown", [&] { sphere->SetRadius(3.f); }},
        {"a sphere's centre moved", [&] { sphere->SetCenter({0.f, 2.5f, 0.f}); }},
        {"a shape made a trigger", [&] { all[4]->SetTrigger(true); }},
        {"a shape's layer hidden", [&] { all[5]->gameObject().SetLayer(hidden); }},
        {"a collider switched off", [&] { all[6]->SetEnabled(false); }},
        {"a collider switched on again", [&] { all[6]->SetEnabled(true); }},
        {"an object put away", [&] { all[7]->gameObject().SetActive(false); }},
        {"a shape re-parented", [&] { all[8]->transform().SetParent(&parent->transform(), false); }},
        {"a shape added", [&] {
             auto* go = world.CreateGameObject("late");
             go->transform().SetPosition({-30.f, 0.f, 0.f});
             all.push_back(go->AddComponent<BoxCollider>());
         }},
    };
    expectSeen("at the start");
    for (const Change& change : changes) {
        change.apply();
        expectSeen(change.what);
        expectSeen(std::string(change.what) + ", asked again");
    }
}

TEST(PhysicsNoWorldContent, QueriesOnAnEmptyWorldFindNothing) {
    World world;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 10.f).empty());
}

// ---- Triggers ----

std::vector<std::string> g_events;

struct TriggerLog : Component, ITriggerHandler {
    void OnTriggerEnter(Collider& other) override { g_events.push_back(gameObject().name() + "+" + other.gameObject().name()); }
    void OnTriggerExit(Collider& other) override { g_events.push_back(gameObject().name() + "-" + other.gameObject().name()); }
};

class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        world.time().fixedDeltaTime = 0.02f;
    }
    GameObject* Zone(const char* name, glm::vec3 pos) {
        auto* go = world.CreateGameObject(name);
        go->transform().SetPosition(pos);
        go->AddComponent<BoxCollider>(glm::vec3(0), glm::vec3(2))->SetTrigger(true);
        go->AddComponent<TriggerLog>();
        return go;
    }
    GameObject* Mover(const char* name, glm::vec3 pos, bool withBody = true) {
        auto* go = world.CreateGameObject(name);
        go->transform().SetPosition(pos);
        go->AddComponent<SphereCollider>();
        if (withBody) go->AddComponent<Rigidbody>()->SetKinematic(true);
        go->AddComponent<TriggerLog>();
        return go;
    }
    void Frame() { world.Step(0.02f); }
    World world;
};

TEST_F(TriggerTest, EnterOncePerNewOverlap) {
    Zone("zone", {0, 0, 0});
    auto* mover = Mover("ball", {5, 0, 0});
    Frame();
    EXPECT_TRUE(g_events.empty());

    mover->transform().SetPosition({0.5f, 0, 0});  // moved by code between steps
    Frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"zone+ball", "ball+zone"}));
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(g_events.size(), 2u) << "staying inside is not a new overlap";

    mover->transform().SetPosition({5, 0, 0});
    Frame();
    mover->transform().SetPosition({0, 0, 0});
    Frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"zone+ball", "ball+zone", "zone-ball", "ball-zone", "zone+ball",
                                                  "ball+zone"}));
}

TEST_F(TriggerTest, FastBodyCrossingWithinOneFrameEntersAndExits) {
    Zone("zone", {0, 0, 0});
    auto* mover = Mover("ball", {-3, 0, 0});
    auto* rb = mover->GetComponent<Rigidbody>();
    rb->SetKinematic(false);
    rb->SetUseGravity(false);
    rb->SetVelocity({50, 0, 0});  // one unit per step
    world.Step(0.1f);             // five steps: x = -2 (apart), -1, 0, 1 (inside), 2 (apart)
    EXPECT_EQ(g_events, (std::vector<std::string>{"zone+ball", "ball+zone", "zone-ball", "ball-zone"}));
}

TEST_F(TriggerTest, NeedsARigidbodyAndATrigger) {
    Zone("zone", {0, 0, 0});
    Mover("bodiless", {0.5f, 0, 0}, false);
    auto* solidZone = world.CreateGameObject("solid");
    solidZone->AddComponent<BoxCollider>(glm::vec3(0), glm::vec3(2));
    solidZone->transform().SetPosition({10, 0, 0});
    solidZone->AddComponent<TriggerLog>();
    Mover("ball", {10.5f, 0, 0});  // solid on solid: no trigger involved
    Frame();
    EXPECT_TRUE(g_events.empty());

    // A rigidbody on the trigger's side is enough too.
    auto* zone = world.FindByName("zone");
    zone->AddComponent<Rigidbody>()->SetKinematic(true);
    Frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"zone+bodiless", "bodiless+zone"}));
}

// With no trigger in play no pair is looked for; a collider made one later, with nothing
// else changed, is heard at the next step.
TEST_F(TriggerTest, ATriggerSetAfterStepsWithoutAnyIsHeardAtTheNextStep) {
    auto* zone = Zone("zone", {0, 0, 0});
    zone->GetComponent<BoxCollider>()->SetTrigger(false);
    Mover("ball", {0.5f, 0, 0});
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(g_events.empty());
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    Frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"zone+ball", "ball+zone"}));
}

TEST_F(TriggerTest, RigidbodyOnAParentHearsItsChildsTriggers) {
    Zone("zone", {0, 0, 0});
    auto* body = world.CreateGameObject("body");
    body->transform().SetPosition({20, 0, 0});
    body->AddComponent<Rigidbody>()->SetKinematic(true);
    body->AddComponent<TriggerLog>();
    auto* part = world.CreateGameObject("part", &body->transform());
    part->AddComponent<SphereCollider>();
    part->AddComponent<TriggerLog>();
    Frame();
    body->transform().SetPosition({0, 0, 0});
    Frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"zone+part", "part+zone", "body+zone"}));
}

TEST_F(TriggerTest, DeliveryOrderFollowsCreationOrder) {
    Zone("z1", {0, 0, 0});
    Zone("z2", {0.5f, 0, 0});
    auto* mover = Mover("ball", {9, 0, 0});
    Frame();
    mover->transform().SetPosition({0.2f, 0, 0});
    Frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"z1+ball", "ball+z1", "z2+ball", "ball+z2"}));
}

TEST_F(TriggerTest, DeactivatedColliderLeavesSilentlyAndReentersOnReturn) {
    auto* zone = Zone("zone", {0, 0, 0});
    Mover("ball", {0, 0, 0});
    Frame();
    ASSERT_EQ(g_events.size(), 2u);
    zone->SetActive(false);
    Frame();
    EXPECT_EQ(g_events.size(), 2u);
    zone->SetActive(true);
    Frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"zone+ball", "ball+zone", "zone+ball", "ball+zone"}));
}

// The colliders in play are kept between steps: each change made after a few quiet steps
// is seen at the next one.
TEST_F(TriggerTest, AChangeAfterQuietStepsIsSeenAtTheNextStep) {
    using Change = void (*)(World&, GameObject& zone, GameObject& ball);
    const struct {
        const char* name;
        Change change, undo;
        std::vector<std::string> changed, undone;
    } cases[] = {
        {"the zone's layer leaves the layer range",
         [](World&, GameObject& z, GameObject&) { z.SetLayer(-1); },
         [](World&, GameObject& z, GameObject&) { z.SetLayer(0); },
         {"zone-ball", "ball-zone"}, {"zone+ball", "ball+zone"}},
        {"the zone's collider is switched off",
         [](World&, GameObject& z, GameObject&) { z.GetComponent<BoxCollider>()->SetEnabled(false); },
         [](World&, GameObject& z, GameObject&) { z.GetComponent<BoxCollider>()->SetEnabled(true); },
         {}, {"zone+ball", "ball+zone"}},
        {"the ball's rigidbody goes",
         [](World& w, GameObject&, GameObject& b) { w.Destroy(b.GetComponent<Rigidbody>()); },
         [](World&, GameObject&, GameObject& b) { b.AddComponent<Rigidbody>()->SetKinematic(true); },
         {"zone-ball", "ball-zone"}, {"zone+ball", "ball+zone"}},
        {"the zone stops being a trigger",
         [](World&, GameObject& z, GameObject&) { z.GetComponent<BoxCollider>()->SetTrigger(false); },
         [](World&, GameObject& z, GameObject&) { z.GetComponent<BoxCollider>()->SetTrigger(true); },
         {"zone-ball", "ball-zone"}, {"zone+ball", "ball+zone"}},
        {"a second ball comes in",
         [](World& w, GameObject&, GameObject&) {
             auto* go = w.CreateGameObject("ball2");
             go->AddComponent<SphereCollider>();
             go->AddComponent<Rigidbody>()->SetKinematic(true);
             go->AddComponent<TriggerLog>();
         },
         [](World& w, GameObject&, GameObject&) { w.FindByName("ball2")->SetActive(false); },
         {"zone+ball2", "ball2+zone"}, {}},
    };
    for (const auto& c : cases) {
        World w;
        w.time().fixedDeltaTime = 0.02f;
        auto* zone = w.CreateGameObject("zone");
        zone->AddComponent<BoxCollider>(glm::vec3(0), glm::vec3(2))->SetTrigger(true);
        zone->AddComponent<TriggerLog>();
        auto* ball = w.CreateGameObject("ball");
        ball->AddComponent<SphereCollider>();
        ball->AddComponent<Rigidbody>()->SetKinematic(true);
        ball->AddComponent<TriggerLog>();
        for (int i = 0; i < 3; ++i) w.Step(0.02f);
        ASSERT_EQ(g_events, (std::vector<std::string>{"zone+ball", "ball+zone"})) << c.name;
        g_events.clear();
        c.change(w, *zone, *ball);
        w.Step(0.02f);
        EXPECT_EQ(g_events, c.changed) << c.name;
        g_events.clear();
        for (int i = 0; i < 3; ++i) w.Step(0.02f);
        EXPECT_TRUE(g_events.empty()) << c.name;
        c.undo(w, *zone, *ball);
        w.Step(0.02f);
        EXPECT_EQ(g_events, c.undone) << c.name;
        g_events.clear();
    }
}

struct Smasher : Component, ITriggerHandler {
    int hits = 0;
    void OnTriggerEnter(Collider& other) override {
        ++hits;
        g_events.push_back("smash " + other.gameObject().name());
        gameObject().world().Destroy(&other.gameObject());
        gameObject().world().Destroy(&gameObject());
    }
};

TEST_F(TriggerTest, HandlerDestroyingObjectsIsSafe) {
    Zone("crate1", {0, 0, 0});
    Zone("crate2", {0.5f, 0, 0});
    auto* bomb = world.CreateGameObject("bomb");
    bomb->transform().SetPosition({9, 0, 0});
    bomb->AddComponent<SphereCollider>();
    bomb->AddComponent<Rigidbody>()->SetKinematic(true);
    bomb->AddComponent<Smasher>();
    Frame();
    bomb->transform().SetPosition({0.2f, 0, 0});
    world.Step(0.06f);  // three fixed steps in this frame, destroys land at its end

    // Both overlaps began in the same step, so both are reported; later steps skip the doomed.
    EXPECT_EQ(g_events, (std::vector<std::string>{"crate1+bomb", "smash crate1", "crate2+bomb", "smash crate2"}));
    EXPECT_EQ(world.FindByName("bomb"), nullptr);
    EXPECT_EQ(world.FindByName("crate1"), nullptr);
    EXPECT_EQ(world.FindByName("crate2"), nullptr);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(g_events.size(), 4u);
}

// The events every pair of a lane owes by the trigger rules, pair by pair in creation order.
std::vector<std::string> EveryPairsEvents(const std::vector<GameObject*>& lane, char sign) {
    std::vector<std::string> out;
    for (size_t i = 0; i < lane.size(); ++i)
        for (size_t j = i + 1; j < lane.size(); ++j) {
            auto* a = lane[i]->GetComponent<Collider>();
            auto* b = lane[j]->GetComponent<Collider>();
            if (!a->isTrigger() && !b->isTrigger()) continue;
            if (!a->attachedRigidbody() && !b->attachedRigidbody()) continue;
            if (!a->bounds().Intersects(b->bounds()) || !a->Overlaps(*b)) continue;
            out.push_back(lane[i]->name() + sign + lane[j]->name());
            out.push_back(lane[j]->name() + sign + lane[i]->name());
        }
    return out;
}

TEST_F(TriggerTest, ALaneSharingOneXReportsWhatComparingEveryPairWould) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> along(0.f, 30.f), size(0.3f, 2.5f), turn(0.f, 90.f);
    std::vector<GameObject*> lane;
    for (int i = 0; i < 80; ++i) {
        auto* go = world.CreateGameObject("o" + std::to_string(i));
        go->transform().SetPosition({-2.f, 0.f, along(rng)});
        go->transform().SetEulerAngles({0.f, turn(rng), 0.f});
        Collider* c = nullptr;
        if (rng() % 3 == 0) c = go->AddComponent<SphereCollider>(glm::vec3(0), size(rng) / 2);
        else c = go->AddComponent<BoxCollider>(glm::vec3(0), glm::vec3(size(rng), 1.f, size(rng)));
        c->SetTrigger(rng() % 2 == 0);
        if (rng() % 2 == 0) go->AddComponent<Rigidbody>()->SetKinematic(true);
        go->AddComponent<TriggerLog>();
        lane.push_back(go);
    }
    Frame();
    auto enters = EveryPairsEvents(lane, '+');
    ASSERT_GT(enters.size(), 40u) << "the lane is crowded enough to mean something";
    EXPECT_EQ(g_events, enters);

    // Half the lane slides along: pairs that drifted apart exit, new ones enter.
    g_events.clear();
    for (size_t i = 0; i < lane.size(); i += 2) lane[i]->transform().SetPosition({-2.f, 0.f, along(rng)});
    Frame();
    auto before = enters;
    auto after = EveryPairsEvents(lane, '+');
    std::vector<std::string> expected;
    for (auto& e : before)
        if (std::find(after.begin(), after.end(), e) == after.end()) expected.push_back(e);
    for (auto& e : expected) e[e.find('+')] = '-';
    for (auto& e : after)
        if (std::find(before.begin(), before.end(), e) == before.end()) expected.push_back(e);
    EXPECT_EQ(g_events, expected);
}

// ---- Plane ----

struct PlaneRayCase {
    const char* name;
    Ray ray;
    bool hit;
    float enter;
};

TEST(PlaneTest, RaycastAgainstTheFloor) {
    const Plane floor(glm::vec3(0, 1, 0), glm::vec3(0, 2, 0));  // y = 2
    const PlaneRayCase cases[] = {
        {"straight down", Ray({0, 5, 0}, {0, -1, 0}), true, 3.f},
        {"slanted", Ray({0, 5, 0}, {0, -1, 1}), true, 3.f * std::sqrt(2.f)},
        {"from below, upwards", Ray({1, -1, 1}, {0, 1, 0}), true, 3.f},
        {"pointing away", Ray({0, 5, 0}, {0, 1, 0}), false, -3.f},
        {"parallel", Ray({0, 5, 0}, {1, 0, 0}), false, 0.f},
    };
    for (const auto& c : cases) {
        float enter = 123.f;
        EXPECT_EQ(floor.Raycast(c.ray, enter), c.hit) << c.name;
        EXPECT_NEAR(enter, c.enter, kTol) << c.name;
        if (c.hit) {
            EXPECT_NEAR(c.ray.GetPoint(enter).y, 2.f, kTol) << c.name;
        }
    }
}

TEST(PlaneTest, ConstructorsAgreeAndDistancesAreSigned) {
    const Plane byPoint(glm::vec3(0, 0, 2), glm::vec3(7, 7, 3));  // z = 3, normal not unit
    const Plane byValue(glm::vec3(0, 0, 1), -3.f);
    const Plane byPoints({0, 0, 3}, {1, 0, 3}, {0, 1, 3});
    for (const Plane* p : {&byPoint, &byValue, &byPoints}) {
        EXPECT_NEAR(glm::length(p->normal - glm::vec3(0, 0, 1)), 0.f, kTol);
        EXPECT_NEAR(p->distance, -3.f, kTol);
        EXPECT_NEAR(p->GetDistanceToPoint({1, 2, 5}), 2.f, kTol);
        EXPECT_NEAR(p->GetDistanceToPoint({1, 2, 0}), -3.f, kTol);
        glm::vec3 q = p->ClosestPointOnPlane({4, -2, 9});
        EXPECT_NEAR(glm::length(q - glm::vec3(4, -2, 3)), 0.f, kTol);
    }
    // Swapping two points flips the normal.
    const Plane flipped({0, 0, 3}, {0, 1, 3}, {1, 0, 3});
    EXPECT_NEAR(flipped.normal.z, -1.f, kTol);
}

}  // namespace
}  // namespace engine
