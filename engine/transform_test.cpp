/*
 * Checks the pose arithmetic of Transform and, above all, its caching: world matrices, inverses,
 * pose stamps and the global change count. Tests build small hierarchies in a World of their own,
 * read a pose so that the kept matrices are good, change something, then read again. The expected
 * values come from hand-worked numbers or from PlainWorld, which recomputes a world matrix from
 * local poses without touching the cache. Where the cache must give identical results, floats are
 * compared by their bytes, not by value.
 */
#include "engine/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/testing/expect_vec.h"

#include "engine/world.h"

namespace engine {
namespace {

using testing::ExpectVec;

TEST(TransformTest, EulerAnglesReadBackInZeroTo360) {
    // Angles outside the range come back wrapped: -90 reads as 270, 370 as 10 and -10 as 350.
    // Every pitch here stays within 30 degrees of level, so ToEuler takes its ordinary branch and
    // not the one near straight up or down, which sets z to 0.
    struct Case { glm::vec3 in, out; } cases[] = {
        {{0, 90, 0}, {0, 90, 0}},   {{0, -90, 0}, {0, 270, 0}}, {{30, 45, 60}, {30, 45, 60}},
        {{-10, 370, 0}, {350, 10, 0}}, {{0, 0, -45}, {0, 0, 315}},
    };
    World w;
    auto& t = w.CreateGameObject("t")->transform();
    for (auto& c : cases) {
        t.SetLocalEulerAngles(c.in);
        // The angles go through radians, a quaternion and inverse trigonometry in float, hence a
        // tolerance of a hundredth of a degree.
        ExpectVec(t.localEulerAngles(), c.out, 1e-2f);
    }
}

TEST(TransformTest, AxesFollowLeftHandedConvention) {
    World w;
    auto& t = w.CreateGameObject("t")->transform();
    t.SetEulerAngles({0, 90, 0});
    // A yaw of +90 carries +z onto +x and +x onto -z; the pitch of +90 below tips forward down to
    // -y.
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
    // The child sits (0,0,5) from the parent in world space. Undoing the yaw of 90 gives (-5,0,0),
    // and undoing the scale of 2 gives (-2.5,0,0).
    ExpectVec(c.localPosition(), {-2.5f, 0, 0});
    ExpectVec(p.TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectVec(p.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    c.SetParent(nullptr);
    ExpectVec(c.position(), {10, 0, 5});
    // Without a parent the local position equals the world one, (10,0,5). Passing false keeps
    // those local numbers, so the world position jumps to (20,0,-20) under the turned and scaled
    // parent.
    c.SetParent(&p, false);
    ExpectVec(c.localPosition(), {10, 0, 5});
    ExpectVec(c.position(), p.TransformPoint({10, 0, 5}));
}

// World matrices are kept between reads: every way a transform or one above it changes must
// reach the grandchild read before and after it.
TEST(TransformTest, KeptWorldMatricesFollowEveryChangeAboveThem) {
    struct Case {
        const char* change;
        // A plain function pointer is enough because the lambdas in the table capture nothing. The
        // expected value is the leaf's world position after the change.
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
             // Middle stays at world (1,2,0), so its local position under other becomes (-9,2,0).
             // Moving other to x = 20 afterwards shows that the new link carries changes down:
             // middle lands at x = 11, and so does the leaf.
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
        // This read matters beyond its check: it makes the matrices of top and middle good. If
        // they were still stale, a change that failed to mark them would go unnoticed.
        ExpectVec(leaf.position(), {1, 2, 3});
        ExpectVec(middle.position(), middle.parent() ? glm::vec3(1, 2, 0) : glm::vec3(0, 2, 0));
        c.apply(top, middle, other);
        ExpectVec(leaf.position(), c.expected, 1e-4f);
        // Takes a second route to the same point: position() goes through the parent's kept
        // matrix, TransformPoint through the leaf's own.
        ExpectVec(leaf.TransformPoint({0, 0, 0}), c.expected, 1e-4f);
    }
}

// A pose stamp stands for a result worked out from the world pose: it must change with every
// move at or above the transform, also after a read between two moves, and with no other.
TEST(TransformTest, PoseStampChangesWithEveryMoveAtOrAboveAndNoOther) {
    struct Case {
        const char* change;
        // The round number varies the value set, since Assign drops a value already held and the
        // stamp would then stay. Top starts at x = 1 and the leaf at scale 1, so those two cases
        // use round + 1.
        void (*apply)(Transform& top, Transform& middle, Transform& leaf, Transform& other, int round);
        bool moves;
    };
    // The re-parenting case alternates, other in rounds 1 and 3 and top in round 2, because
    // SetParent returns early when the parent is unchanged.
    const Case cases[] = {
        {"top moves", [](Transform& t, Transform&, Transform&, Transform&, int r) { t.SetLocalPosition({float(r) + 1, 0, 0}); }, true},
        {"top moves twice, middle read between",
         [](Transform& t, Transform& m, Transform&, Transform&, int r) {
             // In round 1 top already holds x = 1, so only the second set moves it; in rounds 2
             // and 3 both sets do.
             t.SetLocalPosition({float(r), 0, 0});
             (void)m.position();
             // The read in between renews top's matrix only; middle and leaf stay stale from the
             // first move. This walk therefore stops at middle, and the leaf's new stamp is the
             // one from the first move.
             t.SetLocalPosition({float(r), 1, 0});
         },
         true},
        {"middle turns", [](Transform&, Transform& m, Transform&, Transform&, int r) { m.Rotate({0, 10.f * float(r), 0}); }, true},
        {"leaf scales", [](Transform&, Transform&, Transform& l, Transform&, int r) { l.SetLocalScale(glm::vec3(float(r) + 1)); }, true},
        {"middle goes under another parent, local pose kept",
         [](Transform& t, Transform& m, Transform&, Transform& o, int r) { m.SetParent(r % 2 ? &o : &t, false); }, true},
        {"another root moves", [](Transform&, Transform&, Transform&, Transform& o, int r) { o.SetLocalPosition({0, float(r), 0}); }, false},
        {"top set to the pose it holds", [](Transform& t, Transform&, Transform&, Transform&, int) { t.SetLocalPosition({1, 0, 0}); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        World w;
        auto& top = w.CreateGameObject("top")->transform();
        auto& other = w.CreateGameObject("other")->transform();
        auto& middle = w.CreateGameObject("middle", &top)->transform();
        auto& leaf = w.CreateGameObject("leaf", &middle)->transform();
        auto& below = w.CreateGameObject("below", &leaf)->transform();
        top.SetLocalPosition({1, 0, 0});
        for (int round = 1; round <= 3; ++round) {
            // PoseStamp() also renews the matrices from the leaf up to its root. That is needed
            // for the next change to show: MarkMoved gives no new stamp to a transform that is
            // already stale.
            const uint64_t stamp = leaf.PoseStamp();
            c.apply(top, middle, leaf, other, round);
            // The global change count does rise here, but a stamp is taken from it only by
            // transforms that go stale, and the walk runs downwards from below.
            below.SetLocalPosition({0, 0, float(round)});  // a child's move is no move of its parent
            EXPECT_EQ(leaf.PoseStamp() != stamp, c.moves) << "round " << round;
        }
    }
}

TEST(TransformTest, SettingTheHeldPoseAgainIsNoChangeAndAnyOtherValueIs) {
    struct Case {
        const char* set;
        // Sets the first value, or the second.
        void (*apply)(Transform& t, bool second);
    };
    // The world setters convert through the turned parent before comparing. The same input gives
    // the same rounded local value each time, so a repeat still matches what is held.
    const Case cases[] = {
        {"local position", [](Transform& t, bool second) { t.SetLocalPosition({second ? 9.f : 1.f, 0, 0}); }},
        {"world position", [](Transform& t, bool second) { t.SetPosition({0.3f, second ? 9.f : 1.f, 0.7f}); }},
        {"local scale", [](Transform& t, bool second) { t.SetLocalScale(glm::vec3(second ? 3.f : 2.f)); }},
        {"local rotation",
         [](Transform& t, bool second) { t.SetLocalRotation(Transform::FromEuler({0, second ? 45.f : 20.f, 0})); }},
        {"world rotation",
         [](Transform& t, bool second) { t.SetRotation(Transform::FromEuler({second ? 45.f : 20.f, 10.f, 0})); }},
        {"Euler angles", [](Transform& t, bool second) { t.SetLocalEulerAngles({0, second ? 31.f : 30.f, 0}); }},
        // -0 is a value of its own: it is stored, so it reads back as it was written.
        {"the sign of a zero", [](Transform& t, bool second) { t.SetLocalPosition({second ? -0.f : 0.f, 2, 0}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        World w;
        auto& top = w.CreateGameObject("top")->transform();
        auto& leaf = w.CreateGameObject("leaf", &top)->transform();
        top.SetLocalPosition({1, 0, 0});
        top.SetLocalEulerAngles({0, 90, 0});
        leaf.SetLocalPosition({0, 2, 0});
        c.apply(leaf, false);
        const glm::vec3 before = leaf.TransformPoint({0, 0, 1});
        // Taken after the first value is in place, so only the repeated set can raise it before
        // the next check.
        const uint64_t count = Transform::changeCount();
        c.apply(leaf, false);
        EXPECT_EQ(Transform::changeCount(), count) << "the same value again";
        // Besides checking the point, this leaves the leaf's matrix good with the first value in
        // it. If the second value did not mark it stale, the comparison further down would meet
        // the old matrix.
        ExpectVec(leaf.TransformPoint({0, 0, 1}), before);
        c.apply(leaf, true);
        EXPECT_GT(Transform::changeCount(), count);
        // The kept matrix follows the new value.
        const glm::mat4 kept = leaf.localToWorldMatrix();
        // This multiplies from left to right, while KeptWorld finishes the local product before
        // applying the parent. The grouping changes the rounding, so the columns are compared with
        // a tolerance and not by their bits.
        const glm::mat4 fresh = top.localToWorldMatrix() * glm::translate(glm::mat4(1.f), leaf.localPosition()) *
                                glm::mat4_cast(leaf.localRotation()) * glm::scale(glm::mat4(1.f), leaf.localScale());
        for (int i = 0; i < 4; ++i) ExpectVec(glm::vec3(kept[i]), glm::vec3(fresh[i]), 1e-5f);
    }
    World w;
    auto& t = w.CreateGameObject("t")->transform();
    // The field starts as +0, which == would call equal to -0. Assign compares bytes, so the new
    // sign is stored; signbit is used because a value comparison could not see it.
    t.SetLocalPosition({-0.f, 0, 0});
    EXPECT_TRUE(std::signbit(t.localPosition().x));
}

TEST(TransformTest, LookAtPointsForwardAtTarget) {
    World w;
    auto& t = w.CreateGameObject("t")->transform();
    t.SetPosition({1, 1, 1});
    t.LookAt({1, 1, 10});
    ExpectVec(t.forward(), {0, 0, 1});
    // The offset (3,0,0) normalises to +x, a quarter turn from the first aim. Neither aim is
    // parallel to the default up vector, so LookAt keeps that vector in both.
    t.LookAt({4, 1, 1});
    ExpectVec(t.forward(), {1, 0, 0});
}

TEST(TransformTest, NoCyclesAndFindByPath) {
    World w;
    auto* a = w.CreateGameObject("a");
    auto* b = w.CreateGameObject("b", &a->transform());
    w.CreateGameObject("c", &b->transform());
    // b already lies under a, so SetParent returns before it unlinks anything. The path lookup
    // below then also shows that the old links survived the refusal.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    ASSERT_NE(a->transform().Find("b/c"), nullptr);
    // A path that fails part way gives null, not the last transform that matched.
    EXPECT_EQ(a->transform().Find("b/x"), nullptr);
}

// The world matrices and their inverses, kept between reads, hold exactly what a walk from
// the root works out afresh, bit for bit, through random moves, re-parentings and reads.
glm::mat4 PlainWorld(const Transform& t) {
    // Uses the same factors and grouping as KeptWorld, the local product first and then the parent
    // on its left. Float products depend on grouping, so changing it on one side only could break
    // the byte comparisons.
    const glm::mat4 m = glm::translate(glm::mat4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                        glm::scale(glm::mat4(1.f), t.localScale());
    return t.parent() ? PlainWorld(*t.parent()) * m : m;
}

TEST(TransformTest, KeptMatricesAndInversesMatchAPlainWalkUnderRandomChanges) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        // n must be above zero, as it is the divisor: pick(4) gives 0 to 3.
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
        // Gives -5 to 4.95 in steps of 0.05: a pick of 30 becomes -70 and then -3.5.
        auto value = [&] { return static_cast<float>(pick(200) - 100) * 0.05f; };
        World w;
        std::vector<Transform*> all;
        for (int i = 0; i < 12; ++i) {
            // The empty check comes first so that pick is never called with 0. Later transforms
            // become roots one time in three and otherwise hang under an earlier one, so the
            // starting forest has no cycle.
            Transform* parent = all.empty() || pick(3) == 0 ? nullptr : all[size_t(pick(int(all.size())))];
            all.push_back(&w.CreateGameObject("t" + std::to_string(i), parent)->transform());
            all.back()->SetLocalPosition({value(), value(), value()});
        }
        for (int step = 0; step < 400; ++step) {
            Transform& t = *all[size_t(pick(int(all.size())))];
            Transform& other = *all[size_t(pick(int(all.size())))];
            const glm::vec3 v{value(), value(), value()};
            switch (pick(7)) {
                case 0: t.SetLocalPosition(v); break;
                case 1: t.SetPosition(v); break;
                case 2: t.SetLocalEulerAngles(v * 30.f); break;
                // Each factor lies between 1 and 2, away from 0, where a matrix would have no
                // inverse to compare.
                case 3: t.SetLocalScale(glm::vec3(1.f) + glm::abs(v) * 0.2f); break;
                // other may be t itself or lie beneath it; SetParent then refuses and the step
                // changes nothing.
                case 4: t.SetParent(pick(4) == 0 ? nullptr : &other, pick(2) == 0); break;
                // This read renews t's matrix and inverse, while position() below renews at most
                // the matrices above t. Later changes so meet different mixes of good and stale
                // matrices.
                case 5: (void)t.InverseTransformPoint(v); break;
                default: (void)t.position(); break;
            }
            // Read a few, in random order, so some reads come between changes and some not.
            for (int r = 0; r < 3; ++r) {
                const Transform& read = *all[size_t(pick(int(all.size())))];
                const glm::mat4 plain = PlainWorld(read);
                const glm::mat4 kept = read.localToWorldMatrix();
                // The line above has already renewed the world matrix, so here the inverse is
                // recomputed only if inverseStale_ says so.
                const glm::mat4 inverse = read.worldToLocalMatrix();
                const glm::mat4 plainInverse = glm::inverse(plain);
                // ASSERT leaves the test at the first mismatch; the step and the traced seed tell
                // which run to repeat.
                ASSERT_EQ(std::memcmp(&kept, &plain, sizeof plain), 0) << "step " << step;
                ASSERT_EQ(std::memcmp(&inverse, &plainInverse, sizeof plain), 0) << "step " << step;
            }
        }
    }
}

// Points are read and set through the kept matrices lane by lane: the bits must be those of
// glm's full product, signed zeros, infinities and NaNs included, and follow a parent's move.
TEST(TransformTest, PointsThroughTheKeptMatricesAreGlmsProductBitForBit) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // 1e-40 is below the smallest normal float, so it checks subnormals. An infinity times a zero
    // matrix entry gives NaN, which must match as well.
    const glm::vec3 points[] = {{0.f, 0.f, 0.f},  {-0.f, -0.f, -0.f}, {1.5f, -2.25f, 3.f}, {1e30f, -1e30f, 1e-40f},
                                {inf, 0.f, -0.f}, {-inf, 1.f, 2.f},   {nan, -0.f, 1.f},    {0.3f, 0.1f, -7.7f}};
    // By value a NaN differs from itself and -0 equals +0; comparing bytes avoids both.
    auto same = [](const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    auto product = [](const glm::mat4& m, const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1.f)); };
    World w;
    auto& root = w.CreateGameObject("root")->transform();
    auto& parent = w.CreateGameObject("parent", &root)->transform();
    auto& child = w.CreateGameObject("child", &parent)->transform();
    root.SetLocalPosition({0.f, -0.f, 2.f});
    parent.SetLocalEulerAngles({0.f, 90.f, 0.f});
    // The factors differ and one mirrors, but none is zero, so the inverse used below exists.
    parent.SetLocalScale({2.f, 0.5f, -1.f});
    for (int move = 0; move < 3; ++move) {
        SCOPED_TRACE(move);
        if (move == 1) root.SetLocalEulerAngles({10.f, 20.f, 30.f});  // the parent's kept matrix goes stale
        if (move == 2) parent.SetLocalPosition({-0.f, 0.1f, 3.f});
        for (const glm::vec3& p : points) {
            SCOPED_TRACE(::testing::PrintToString(std::vector<float>{p.x, p.y, p.z}));
            // Puts p back as the local position, which SetPosition at the end of the previous pass
            // overwrote.
            child.SetLocalPosition(p);
            EXPECT_TRUE(same(child.position(), product(PlainWorld(parent), p)));
            EXPECT_TRUE(same(parent.TransformPoint(p), product(PlainWorld(parent), p)));
            // For the first point after a move, the reads above have already renewed the parent's
            // world matrix. Only inverseStale_ still tells that the inverse is old, so this
            // catches a renewal that forgets to set it.
            EXPECT_TRUE(same(parent.InverseTransformPoint(p), product(glm::inverse(PlainWorld(parent)), p)));
            child.SetPosition(p);
            // SetPosition stores p taken through the parent's kept inverse, so the local position
            // must carry the bits of that product.
            EXPECT_TRUE(same(child.localPosition(), product(glm::inverse(PlainWorld(parent)), p)));
        }
    }
}

}  // namespace
}  // namespace engine
