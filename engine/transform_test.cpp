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
