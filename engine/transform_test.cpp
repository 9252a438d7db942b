#include "engine/transform.h"

#include <gtest/gtest.h>

#include "engine/testing/expect_vec.h"

#include "engine/world.h"

namespace engine {
namespace {

using testing::ExpectVec;

TEST(TransformTest, EulerAnglesReadBackInZeroTo360) {
    struct Case { glm::vec3 in, out; } cases[] = {
        {{0, 90, 0}, {0, 90, 0}},   {{0, -90, 0}, {0, 270, 0}}, {{30, 45, 60}, {30, 45, 60}},
        {{-10, 370, 0}, {350, 10, 0}}, {{0, 0, -45}, {0, 0, 315}},
    };
    World w;
    auto& t = w.CreateGameObject("t")->transform();
    for (auto& c : cases) {
        t.SetLocalEulerAngles(c.in);
        ExpectVec(t.localEulerAngles(), c.out, 1e-2f);
    }
}

TEST(TransformTest, AxesFollowLeftHandedConvention) {
    World w;
    auto& t = w.CreateGameObject("t")->transform();
    t.SetEulerAngles({0, 90, 0});
    ExpectVec(t.forward(), {1, 0, 0});
    ExpectVec(t.right(), {0, 0, -1});
    t.SetEulerAngles({90, 0, 0});
    ExpectVec(t.forward(), {0, -1, 0});
}

TEST(TransformTest, HierarchyComposesAndSetParentKeepsWorldPose) {
    World w;
    auto& p = w.CreateGameObject("p")->transform();
    auto& c = w.CreateGameObject("c")->transform();
    p.SetPosition({10, 0, 0});
    p.SetEulerAngles({0, 90, 0});
    p.SetLocalScale({2, 2, 2});
    c.SetPosition({10, 0, 5});
    c.SetParent(&p);
    ExpectVec(c.position(), {10, 0, 5});
    ExpectVec(c.localPosition(), {-2.5f, 0, 0});
    ExpectVec(p.TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectVec(p.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    c.SetParent(nullptr);
    ExpectVec(c.position(), {10, 0, 5});
    c.SetParent(&p, false);
    ExpectVec(c.localPosition(), {10, 0, 5});
    ExpectVec(c.position(), p.TransformPoint({10, 0, 5}));
}

// World matrices are kept between reads: every way a transform or one above it changes must
// reach the grandchild read before and after it.
TEST(TransformTest, KeptWorldMatricesFollowEveryChangeAboveThem) {
    struct Case {
        const char* change;
        void (*apply)(Transform& top, Transform& middle, Transform& other);
        glm::vec3 expected;
    };
    // top at (1,0,0), middle at local (0,2,0), leaf at local (0,0,3): leaf at (1,2,3).
    const Case cases[] = {
        {"top local position", [](Transform& t, Transform&, Transform&) { t.SetLocalPosition({5, 0, 0}); }, {5, 2, 3}},
        {"top world position", [](Transform& t, Transform&, Transform&) { t.SetPosition({0, 1, 0}); }, {0, 3, 3}},
        {"top scale", [](Transform& t, Transform&, Transform&) { t.SetLocalScale({2, 2, 2}); }, {1, 4, 6}},
        {"top rotation", [](Transform& t, Transform&, Transform&) { t.SetLocalEulerAngles({0, 90, 0}); }, {4, 2, 0}},
        {"top rotate", [](Transform& t, Transform&, Transform&) { t.Rotate({0, 90, 0}); }, {4, 2, 0}},
        {"top world rotation",
         [](Transform& t, Transform&, Transform&) { t.SetRotation(Transform::FromEuler({0, 90, 0})); }, {4, 2, 0}},
        {"top local rotation",
         [](Transform& t, Transform&, Transform&) { t.SetLocalRotation(Transform::FromEuler({0, 90, 0})); }, {4, 2, 0}},
        {"middle moves under another parent, local pose kept",
         [](Transform&, Transform& m, Transform& o) { m.SetParent(&o, false); }, {10, 2, 3}},
        {"middle leaves its parent, local pose kept",
         [](Transform&, Transform& m, Transform&) { m.SetParent(nullptr, false); }, {0, 2, 3}},
        {"middle moves under another parent, world pose kept",
         [](Transform&, Transform& m, Transform& o) {
             m.SetParent(&o, true);
             o.SetLocalPosition({20, 0, 0});
         },
         {11, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        World w;
        auto& top = w.CreateGameObject("top")->transform();
        auto& other = w.CreateGameObject("other")->transform();
        auto& middle = w.CreateGameObject("middle", &top)->transform();
        auto& leaf = w.CreateGameObject("leaf", &middle)->transform();
        top.SetLocalPosition({1, 0, 0});
        other.SetLocalPosition({10, 0, 0});
        middle.SetLocalPosition({0, 2, 0});
        leaf.SetLocalPosition({0, 0, 3});
        ExpectVec(leaf.position(), {1, 2, 3});
        ExpectVec(middle.position(), middle.parent() ? glm::vec3(1, 2, 0) : glm::vec3(0, 2, 0));
        c.apply(top, middle, other);
        ExpectVec(leaf.position(), c.expected, 1e-4f);
        ExpectVec(leaf.TransformPoint({0, 0, 0}), c.expected, 1e-4f);
    }
}

TEST(TransformTest, LookAtPointsForwardAtTarget) {
    World w;
    auto& t = w.CreateGameObject("t")->transform();
    t.SetPosition({1, 1, 1});
    t.LookAt({1, 1, 10});
    ExpectVec(t.forward(), {0, 0, 1});
    t.LookAt({4, 1, 1});
    ExpectVec(t.forward(), {1, 0, 0});
}

TEST(TransformTest, NoCyclesAndFindByPath) {
    World w;
    auto* a = w.CreateGameObject("a");
    auto* b = w.CreateGameObject("b", &a->transform());
    w.CreateGameObject("c", &b->transform());
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    ASSERT_NE(a->transform().Find("b/c"), nullptr);
    EXPECT_EQ(a->transform().Find("b/x"), nullptr);
}

}  // namespace
}  // namespace engine
