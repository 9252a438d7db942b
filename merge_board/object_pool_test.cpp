/*
 * Checks when ObjectPool makes a new copy, reuses an idle one or wakes one built ahead, and which
 * component of a copy it hands out. The fixture supplies a world and a simple template, and the
 * tests drive the pool through GetObject, AddObjectToPoolFromOutside and Prepare. Most
 * expectations follow from one rule: idle copies are reused only when the count of copies made
 * exceeds five. Counters on the pooled component show when a copy was really woken.
 */
#include "merge_board/object_pool.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/component.h"
#include "engine/world.h"

namespace {

// Counts its wake-up calls, so a test can tell a copy that merely exists from one that has been
// activated.
struct PooledThing : engine::Component {
    int awakes = 0;
    int enables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
};
struct OtherThing : engine::Component {};
// Passes for a PooledThing in a lookup by type, yet a dynamic_cast can still tell it apart.
struct DerivedThing : PooledThing {};

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Templates::Register("PoolTestThing", [](engine::World& w, engine::Transform* parent) {
            auto* go = w.CreateGameObject("PoolTestThing", parent);
            go->AddComponent<PooledThing>();
            return go;
        });
    }
    // The pool looks its world up through World::CurrentOrNull instead of taking it as an
    // argument, so the fixture has to own one while a test runs.
    engine::World world;
};

// Each request of a sequence either gets a returned copy back or a new one; the pool
// hands idle copies out only once it has made more than five.
TEST_F(ObjectPoolTest, ReusesIdleCopiesOnlyAfterMoreThanFiveWereMade) {
    ObjectPool<PooledThing> pool({"PoolTestThing", 0}, nullptr);
    std::vector<PooledThing*> handedOut;
    std::vector<bool> spawnedFlags;
    // Seven requests, each copy returned before the next request.
    for (int i = 0; i < 7; ++i) {
        bool spawned = false;
        // Requests one to six see 0 to 5 copies made, which is not above five, so each makes a new
        // one although idle copies wait. The seventh sees 6 and takes the front of the queue.
        PooledThing* thing = pool.GetObject(spawned);
        ASSERT_NE(thing, nullptr);
        EXPECT_TRUE(thing->gameObject().activeSelf());
        handedOut.push_back(thing);
        spawnedFlags.push_back(spawned);
        pool.AddObjectToPoolFromOutside(thing);
        EXPECT_FALSE(thing->gameObject().activeSelf());
    }
    EXPECT_EQ(spawnedFlags, (std::vector<bool>{true, true, true, true, true, true, false}));
    EXPECT_EQ(pool.freeObjectCount(), 6);
    EXPECT_EQ(handedOut[6], handedOut[0]) << "the oldest idle copy comes back first";
    EXPECT_EQ(std::set<PooledThing*>(handedOut.begin(), handedOut.end()).size(), 6u);
}

// Warm-up raises the same counter as requests do, so six copies made up front already pass the
// threshold of five and the very first request reuses one.
TEST_F(ObjectPoolTest, WarmUpCopiesWaitInactiveAndCountAsMade) {
    ObjectPool<PooledThing> pool({"PoolTestThing", 6}, nullptr);
    ASSERT_EQ(pool.Pool().size(), 6u);
    for (const auto& ref : pool.Pool()) EXPECT_FALSE(ref->gameObject().activeSelf());
    PooledThing* oldest = pool.Pool().front().get();
    // Starts as true so that the false expected below can only have been written by the pool.
    bool spawned = true;
    PooledThing* first = pool.GetObject(spawned);
    EXPECT_FALSE(spawned) << "six made up front: the seventh request reuses";
    EXPECT_EQ(first, oldest);
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_EQ(pool.Pool().size(), 5u);
}

// A copy given back twice must not be handed to two callers.
TEST_F(ObjectPoolTest, ACopyReturnedTwiceIsListedOnce) {
    ObjectPool<PooledThing> pool({"PoolTestThing", 0}, nullptr);
    std::vector<PooledThing*> made;
    // Six copies take the pool past its threshold; with fewer, the requests below would make new
    // copies and never reach the idle ones.
    for (int i = 0; i < 6; ++i) made.push_back(pool.GetObject());
    pool.AddObjectToPoolFromOutside(made[0]);
    pool.AddObjectToPoolFromOutside(made[0]);
    pool.AddObjectToPoolFromOutside(made[1]);
    EXPECT_EQ(pool.Pool().size(), 2u);

    // The queue holds made[0] and made[1], so the first two requests empty it and the third makes
    // copy number seven. Had the double return been listed twice, b would be made[0] again.
    PooledThing* a = pool.GetObject();
    PooledThing* b = pool.GetObject();
    PooledThing* c = pool.GetObject();
    EXPECT_EQ(a, made[0]);
    EXPECT_EQ(b, made[1]);
    EXPECT_NE(c, made[0]) << "the pool was empty: a new copy";
    EXPECT_EQ(pool.freeObjectCount(), 7);
}

// SpawnObject hands the parent to the template and then sets the position itself, so the copy's
// place does not depend on where the template put it.
TEST_F(ObjectPoolTest, CopiesAreMadeAtTheOriginUnderTheParent) {
    auto* parent = world.CreateGameObject("Parent");
    parent->transform().SetPosition({3.f, 1.f, 2.f});
    ObjectPool<PooledThing> pool({"PoolTestThing", 0}, &parent->transform());
    PooledThing* thing = pool.GetObject();
    EXPECT_EQ(thing->transform().parent(), &parent->transform());
    EXPECT_EQ(thing->transform().position(), glm::vec3(0.f));
}

// Copies built ahead are handed out as the new copies the rule makes, oldest first, woken
// only then and placed like a new one; the pool never builds more ahead than it will make.
TEST_F(ObjectPoolTest, PreparedCopiesAreTheNewOnesTheNextRequestsWake) {
    auto* parent = world.CreateGameObject("Parent");
    parent->transform().SetPosition({3.f, 1.f, 2.f});
    ObjectPool<PooledThing> pool({"PoolTestThing", 0}, &parent->transform());
    PooledThing* made = pool.GetObject();
    pool.AddObjectToPoolFromOutside(made);
    // One copy is already made and none is prepared, so the nine asked for are cut to 5 + 1 - 1 -
    // 0 = 5.
    pool.Prepare(9);
    ASSERT_EQ(pool.preparedCount(), 5u) << "six copies before idle ones are handed out again";
    // Taken after Prepare, so it already includes the five waiting copies and their holder; waking
    // a copy only moves it to another parent.
    const size_t objects = world.objectCount();

    std::vector<PooledThing*> handedOut;
    for (int i = 0; i < 6; ++i) {
        bool spawned = false;
        PooledThing* thing = pool.GetObject(spawned);
        ASSERT_NE(thing, nullptr);
        handedOut.push_back(thing);
        // The five prepared copies bring the count from 1 to 6, so this sixth request is the first
        // allowed to take the idle copy, which has been waiting since before the loop.
        if (i == 5) {
            EXPECT_FALSE(spawned);
            EXPECT_EQ(thing, made) << "six made: the idle copy comes back";
            break;
        }
        EXPECT_TRUE(spawned);
        EXPECT_NE(thing, made);
        // Exactly one call each shows that the copy was not woken while under the inactive holder
        // and not woken twice when moved out.
        EXPECT_EQ(thing->awakes, 1);
        EXPECT_EQ(thing->enables, 1);
        EXPECT_TRUE(thing->gameObject().activeInHierarchy());
        EXPECT_EQ(thing->transform().parent(), &parent->transform());
        EXPECT_EQ(thing->transform().position(), glm::vec3(0.f));
    }
    EXPECT_EQ(world.objectCount(), objects) << "no copy built on request";
    EXPECT_EQ(pool.freeObjectCount(), 6);
    EXPECT_EQ(pool.preparedCount(), 0u);
    EXPECT_EQ(std::set<PooledThing*>(handedOut.begin(), handedOut.end()).size(), 6u);
}

// Waking depends on the holder being inactive: even a world step leaves the copies unwoken until a
// request moves them out from under it.
TEST_F(ObjectPoolTest, APreparedCopyWaitsUnwokenAndOneDestroyedMeanwhileIsSkipped) {
    ObjectPool<PooledThing> pool({"PoolTestThing", 0}, nullptr);
    pool.Prepare(2);
    world.Step(0.1f);
    PooledThing* first = nullptr;
    PooledThing* second = nullptr;
    // The final true makes the search include inactive objects, which both copies are. The
    // visiting order does not matter, since whichever is stored as first gets destroyed and the
    // other must be handed out.
    world.ForEachObjectOfType<PooledThing>([&](PooledThing* t) {
        (first ? second : first) = t;
        return true;
    }, true);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->awakes + second->awakes, 0);
    EXPECT_FALSE(first->gameObject().activeInHierarchy());
    world.Destroy(&first->gameObject());
    world.Step(0.1f);
    EXPECT_EQ(pool.GetObject(), second);
    EXPECT_EQ(second->awakes, 1);
    // The pool has no parent, so leaving the holder puts the copy at the top level of the scene.
    EXPECT_EQ(second->transform().parent(), nullptr);
}

// The copy's pooled component is the one GetComponent (then GetComponentInChildren) finds,
// wherever the template puts it among other components.
TEST_F(ObjectPoolTest, TheHandedComponentIsTheFirstOnTheCopyThenInItsChildren) {
    // Each case changes what sits on the root, between two unrelated components. The child carries
    // a PooledThing in every case: a decoy for the first three and the only match for ChildOnly.
    enum Where { RootAfterOthers, DerivedOnRoot, TwoOnRoot, ChildOnly };
    for (Where where : {RootAfterOthers, DerivedOnRoot, TwoOnRoot, ChildOnly}) {
        SCOPED_TRACE(int(where));
        const std::string name = "PoolTestMixed" + std::to_string(int(where));
        engine::Templates::Register(name, [where, name](engine::World& w, engine::Transform* parent) {
            auto* go = w.CreateGameObject(name, parent);
            go->AddComponent<OtherThing>();
            if (where == RootAfterOthers) go->AddComponent<PooledThing>();
            if (where == DerivedOnRoot || where == TwoOnRoot) go->AddComponent<DerivedThing>();
            if (where == TwoOnRoot) go->AddComponent<PooledThing>();
            go->AddComponent<OtherThing>();
            auto* child = w.CreateGameObject("Child", &go->transform());
            child->AddComponent<PooledThing>();
            return go;
        });
        ObjectPool<PooledThing> pool({name, 0}, nullptr);
        PooledThing* thing = pool.GetObject();
        ASSERT_NE(thing, nullptr);
        // In ChildOnly the pool hands out the child's component, so the copy's root is one step
        // up.
        engine::GameObject& root = where == ChildOnly ? thing->transform().parent()->gameObject() : thing->gameObject();
        // Compares the pool's own search of the root with the engine's lookup, falling back to the
        // children just as SpawnObject does.
        EXPECT_EQ(thing, root.GetComponent<PooledThing>() ? root.GetComponent<PooledThing>()
                                                           : root.GetComponentInChildren<PooledThing>(true));
        // In TwoOnRoot the derived component was added first, so getting the plain one would mean
        // the pool skipped an earlier match.
        EXPECT_EQ(dynamic_cast<DerivedThing*>(thing) != nullptr, where == DerivedOnRoot || where == TwoOnRoot);
    }
}

// An unregistered name yields no object to search for a component, and the caller gets null.
TEST_F(ObjectPoolTest, AMissingTemplateGivesNone) {
    ObjectPool<PooledThing> pool({"NoSuchTemplate", 0}, nullptr);
    EXPECT_EQ(pool.GetObject(), nullptr);
}

}  // namespace
