#include "merge_board/drag_object_utilities.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "merge_board/drag_n_drop_object_controller.h"
#include "presentation/rope_controller.h"

namespace {

bool SameBits(const glm::quat& a, const glm::quat& b) { return std::memcmp(&a, &b, sizeof(glm::quat)) == 0; }

class SetRotationYTest : public ::testing::Test {
public:
    DragObjectUtilities& UtilitiesOf(engine::GameObject* go) {
        return *go->AddComponent<DragNDropObjectController>()->GetDragObjectUtilities();
    }
    // What a turn about y has always written: the euler angles read back with y replaced.
    static glm::quat TurnedByEuler(const glm::quat& from, int degrees) {
        glm::vec3 euler = engine::Transform::ToEuler(from);
        euler.y = static_cast<float>(degrees);
        return engine::Transform::FromEuler(euler);
    }
    engine::World world;
};

// Bit for bit the euler round trip, from rotations of every kind (tilted, upside down, near
// the pole, negative zeros, the same rotation with all signs flipped), for many objects turned
// in an interleaved order so that earlier turns of other rotations and angles come before.
TEST_F(SetRotationYTest, TurnsExactlyAsTheEulerRoundTripWhateverWasTurnedBefore) {
    const std::vector<glm::quat> starts = {
        glm::quat(1.f, 0.f, 0.f, 0.f),
        glm::quat(-0.f, 0.f, -0.f, 1.f),
        engine::Transform::FromEuler({0.f, 30.f, 0.f}),
        engine::Transform::FromEuler({10.f, 20.f, 30.f}),
        -engine::Transform::FromEuler({10.f, 20.f, 30.f}),
        engine::Transform::FromEuler({90.f, 45.f, 0.f}),
        engine::Transform::FromEuler({270.f, 0.f, 15.f}),
        engine::Transform::FromEuler({180.f, 300.f, 181.f}),
        glm::normalize(glm::quat(0.3f, -0.2f, 0.7f, 0.1f)),
        engine::Transform::FromEuler({0.f, -0.f, 359.9f}),
    };
    const int angles[] = {0, 30, -45, 400, 30, 0};
    std::vector<engine::GameObject*> objects;
    for (size_t i = 0; i < starts.size(); ++i) objects.push_back(world.CreateGameObject("Object" + std::to_string(i)));
    auto turn = [&](size_t i, int degrees) {
        engine::Transform& t = objects[i]->transform();
        t.SetLocalRotation(starts[i]);
        const glm::quat before = t.localRotation();
        UtilitiesOf(objects[i]).SetRotationY(degrees);
        EXPECT_TRUE(SameBits(t.localRotation(), TurnedByEuler(before, degrees))) << "start " << i << " turned to " << degrees;
    };
    // Each rotation through every angle (the same rotation asked again at an angle it was
    // turned to before), then every rotation at one angle after another.
    for (size_t i = 0; i < objects.size(); ++i)
        for (int degrees : angles) turn(i, degrees);
    for (int degrees : angles)
        for (size_t i = 0; i < objects.size(); ++i) turn(i, degrees);
}

// A turn that lands on the bits the object holds moves nothing; one that changes them moves
// the object.
TEST_F(SetRotationYTest, OnlyATurnThatChangesTheRotationMovesTheObject) {
    engine::GameObject* go = world.CreateGameObject("Object");
    DragObjectUtilities& u = UtilitiesOf(go);
    u.SetRotationY(30);
    uint64_t changes = engine::Transform::changeCount();
    u.SetRotationY(30);
    EXPECT_EQ(engine::Transform::changeCount(), changes);
    u.SetRotationY(0);
    EXPECT_NE(engine::Transform::changeCount(), changes);
    changes = engine::Transform::changeCount();
    u.SetRotationY(0);
    EXPECT_EQ(engine::Transform::changeCount(), changes);
}

// The hook with two rope holders under it; each rope follows a tip of its own outside the hook.
class SetRotationYRopeTest : public SetRotationYTest {
public:
    void SetUp() override { Build(); }
    // A new hook in the same world (the old ones stay, with no part in it).
    // Rope A on the second child, or (as a hook's template has it) on the hook itself.
    void Build(bool ropeOnHook = false) {
        tips.clear();
        hook = world.CreateGameObject("Hook");
        utilities = &UtilitiesOf(hook);
        first = world.CreateGameObject("First", &hook->transform());
        second = world.CreateGameObject("Second", &hook->transform());
        ropeA = AddRope(ropeOnHook ? hook : second, "A");
    }
    RopeController* AddRope(engine::GameObject* holder, const std::string& name) {
        engine::GameObject* tip = world.CreateGameObject(name + "Tip");
        auto* rope = holder->AddComponent<RopeController>();
        rope->SetTip(&tip->transform());
        tips.push_back(tip);
        return rope;
    }
    // Rope B added on holder and turned once beside A, then A destroyed; answers B.
    RopeController* DestroyAAfterARopeOn(engine::GameObject* holder) {
        RopeController* b = AddRope(holder, "B");
        ResetByTurn({ropeA, b});
        world.Destroy(ropeA);
        world.Step(0.1f);
        ropeA = nullptr;
        return b;
    }
    // A change after a first turn, and the ropes (of A and B) the next turn resets.
    struct Case {
        const char* why;
        void (*change)(SetRotationYRopeTest&, RopeController*& b);
        const char* reset;
    };
    // Moves every tip somewhere new, turns the hook and says which ropes took their tip's place.
    std::string ResetByTurn(const std::vector<RopeController*>& ropes) {
        ++moves;
        for (size_t i = 0; i < tips.size(); ++i)
            tips[i]->transform().SetPosition(glm::vec3(float(moves), float(i), 0.f));
        utilities->SetRotationY(moves % 2 ? 30 : 0);
        std::string reset;
        for (size_t i = 0; i < ropes.size(); ++i) {
            if (!ropes[i]) continue;
            const glm::vec3 start = ropes[i]->tipStart();
            if (start.x == float(moves)) reset += char('A' + i);
        }
        return reset;
    }
    engine::GameObject* hook = nullptr;
    DragObjectUtilities* utilities = nullptr;
    engine::GameObject* first = nullptr;
    engine::GameObject* second = nullptr;
    RopeController* ropeA = nullptr;
    std::vector<engine::GameObject*> tips;
    int moves = 0;
};

// After a turn found rope A, whatever changes which rope comes first in the hook's subtree
// (switched off or not) decides the next turn's rope.
TEST_F(SetRotationYRopeTest, TheRopeResetIsTheFirstInTheSubtreeAfterEveryChange) {
    const Case cases[] = {
        {"nothing changed", [](SetRotationYRopeTest&, RopeController*&) {}, "A"},
        {"a rope added on an earlier child", [](SetRotationYRopeTest& f, RopeController*& b) { b = f.AddRope(f.first, "B"); },
         "B"},
        {"a rope added on a later child", [](SetRotationYRopeTest& f, RopeController*& b) {
             b = f.AddRope(f.world.CreateGameObject("Third", &f.hook->transform()), "B");
         }, "A"},
        {"a rope added on the hook itself", [](SetRotationYRopeTest& f, RopeController*& b) { b = f.AddRope(f.hook, "B"); },
         "B"},
        {"the later child moved first", [](SetRotationYRopeTest& f, RopeController*& b) {
             engine::GameObject* third = f.world.CreateGameObject("Third", &f.hook->transform());
             b = f.AddRope(third, "B");
             f.ResetByTurn({f.ropeA, b});
             third->transform().SetSiblingIndex(0);
         }, "B"},
        {"rope A's holder taken out of the hook", [](SetRotationYRopeTest& f, RopeController*& b) {
             b = f.AddRope(f.world.CreateGameObject("Third", &f.hook->transform()), "B");
             f.ResetByTurn({f.ropeA, b});
             f.second->transform().SetParent(nullptr);
         }, "B"},
        {"rope A's holder moved under the first child", [](SetRotationYRopeTest& f, RopeController*& b) {
             b = f.AddRope(f.first, "B");
             f.ResetByTurn({f.ropeA, b});
             f.second->transform().SetParent(&f.first->transform());
         }, "B"},
        {"rope A destroyed", [](SetRotationYRopeTest& f, RopeController*& b) {
             b = f.AddRope(f.world.CreateGameObject("Third", &f.hook->transform()), "B");
             f.ResetByTurn({f.ropeA, b});
             f.world.Destroy(f.ropeA);
             f.world.Step(0.1f);
             f.ropeA = nullptr;
         }, "B"},
        {"rope A's holder switched off", [](SetRotationYRopeTest& f, RopeController*&) { f.second->SetActive(false); },
         "A"},
        {"rope A switched off", [](SetRotationYRopeTest& f, RopeController*&) { f.ropeA->SetEnabled(false); }, "A"},
    };
    for (const Case& c : cases) {
        Build();
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ResetByTurn({ropeA}), "A");
        RopeController* b = nullptr;
        c.change(*this, b);
        EXPECT_EQ(ResetByTurn({ropeA, b}), c.reset);
    }
}

// A rope on the hook itself comes before any child's, so it is kept past changes elsewhere
// until it is gone.
TEST_F(SetRotationYRopeTest, ARopeOnTheHookItselfStaysFirstUntilItIsGone) {
    const Case cases[] = {
        {"a rope added on the first child", [](SetRotationYRopeTest& f, RopeController*& b) { b = f.AddRope(f.first, "B"); },
         "A"},
        {"a second rope added on the hook", [](SetRotationYRopeTest& f, RopeController*& b) { b = f.AddRope(f.hook, "B"); },
         "A"},
        {"a child with a rope moved first", [](SetRotationYRopeTest& f, RopeController*& b) {
             b = f.AddRope(f.second, "B");
             f.ResetByTurn({f.ropeA, b});
             f.second->transform().SetSiblingIndex(0);
         }, "A"},
        {"the hook switched off", [](SetRotationYRopeTest& f, RopeController*&) { f.hook->SetActive(false); }, "A"},
        {"rope A switched off", [](SetRotationYRopeTest& f, RopeController*&) { f.ropeA->SetEnabled(false); }, "A"},
        {"rope A destroyed, a rope on a child",
         [](SetRotationYRopeTest& f, RopeController*& b) { b = f.DestroyAAfterARopeOn(f.first); }, "B"},
        {"rope A destroyed, a later rope on the hook",
         [](SetRotationYRopeTest& f, RopeController*& b) { b = f.DestroyAAfterARopeOn(f.hook); }, "B"},
    };
    for (const Case& c : cases) {
        Build(true);
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ResetByTurn({ropeA}), "A");
        RopeController* b = nullptr;
        c.change(*this, b);
        EXPECT_EQ(ResetByTurn({ropeA, b}), c.reset);
    }
}

// A hook without a rope finds the one added later; once it is destroyed, turns reset nothing.
TEST_F(SetRotationYRopeTest, ARopeComesAndGoesBetweenTurns) {
    world.Destroy(ropeA);
    world.Step(0.1f);
    ropeA = nullptr;
    EXPECT_EQ(ResetByTurn({}), "");
    RopeController* b = AddRope(first, "B");
    EXPECT_EQ(ResetByTurn({nullptr, b}), "B");
    world.Destroy(b);
    world.Step(0.1f);
    EXPECT_EQ(ResetByTurn({}), "");
}

}  // namespace
