/*
 * Checks the World's frame loop, object lifetime, lookups, scene loads and systems by running
 * small scripted worlds and comparing what was called with what should have been. Test components
 * append to global logs from their callbacks; a test builds objects, steps the world by
 * hand-picked times and reads the log. Simple cases compare against literal lists, while the
 * randomized ones compare against a plain walk or model worked out beside the engine. Logs are
 * global and outlive a world, so they must be cleared before the stretch under test. Time moves
 * only through Step, so its arguments decide how many fixed steps a frame gets.
 */
#include "engine/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <thread>

#include "engine/log.h"

#include <string>
#include <vector>

namespace engine {
namespace {

// Shared by every Recorder in any world, in call order. Callbacks of several objects interleave
// here, which is what lets a test check order across objects and not just per object.
std::vector<std::string> g_calls;

// Overrides the whole set of callbacks, so an exact comparison of g_calls also proves that nothing
// extra ran. The tag tells recorders apart when several share a world.
struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(tag + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(tag + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
    void OnApplicationQuit() override { g_calls.push_back(tag + ".Quit"); }
};

// Has no callbacks of its own. It serves lookups and Ref checks where a log is not needed, and
// stands for components that no frame pass has anything to call on.
struct Idle : Component {};

class WorldTest : public ::testing::Test {
protected:
    // The log is global while the fixture is built anew for each test, so without this clear the
    // exact list comparisons would see entries left by an earlier test.
    void SetUp() override { g_calls.clear(); }
    World world;
};

TEST_F(WorldTest, LifecycleRunsInOrderAcrossFrames) {
    // One fixed step per frame: 1/60 s of frame time over a 1/60 s fixed step. That puts exactly
    // one FixedUpdate in the second frame's list.
    world.time().fixedDeltaTime = 1.f / 60.f;
    auto* go = world.CreateGameObject("a");
    go->AddComponent<Recorder>("a");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    world.Step(1.f / 60.f);
    // No a.FixedUpdate here although a fixed step was due: fixed steps come ahead of Start in the
    // frame, and a component that has not started is left out of them.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    g_calls.clear();
    world.Destroy(go);
    EXPECT_TRUE(g_calls.empty()) << "destroy is deferred to the end of the frame";
    world.Step(1.f / 60.f);
    // The doomed object still gets its full last frame, then OnDisable before OnDestroy. Destroy
    // was called between frames, and it takes effect only after LateUpdate.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable",
                                                 "a.OnDestroy"}));
}

TEST_F(WorldTest, FixedUpdateDoesNotRunBeforeStart) {
    auto* go = world.CreateGameObject("a");
    go->AddComponent<Recorder>("a");
    g_calls.clear();
    world.Step(0.1f);  // five fixed steps of 0.02 s come before Start in the frame: all skipped
    ASSERT_FALSE(g_calls.empty());
    EXPECT_EQ(g_calls.front(), "a.Start");
    g_calls.clear();
    // The component has started by now, so 0.04 s at 0.02 s a step gives two calls.
    world.Step(0.04f);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a.FixedUpdate"), 2);
}

TEST_F(WorldTest, InactiveObjectWakesOnFirstActivation) {
    auto* go = world.CreateGameObject("a");
    // Switched off before the component is attached, so AddComponent must hold back Awake and
    // OnEnable. Attaching first would wake it at once.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>("a");
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(r->awoken());
    world.Step(1.f / 60.f);
    EXPECT_TRUE(g_calls.empty());
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    // Switches are delivered inside SetActive, with no frame in between. The second activation
    // brings OnEnable again but not Awake, which comes once in a component's life.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(WorldTest, ParentActivationPropagatesToActiveChildrenOnly) {
    auto* parent = world.CreateGameObject("p");
    auto* child = world.CreateGameObject("c", &parent->transform());
    auto* off = world.CreateGameObject("off", &parent->transform());
    // This child is off by its own switch before it gets its component, so its recorder has not
    // woken and the parent's switches must not reach it. Any "off." entry in the log would fail
    // the exact lists below.
    off->SetActive(false);
    child->AddComponent<Recorder>("c");
    off->AddComponent<Recorder>("off");
    g_calls.clear();
    parent->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own switch stays on while its parent is off; that kept value is what lets it
    // come back when the parent is switched on again.
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(WorldTest, DisabledComponentIsAwokenButNotEnabled) {
    auto* go = world.CreateGameObject("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>("a");
    // Disabling before the first activation separates the two: waking depends on the object being
    // active, OnEnable and Start also on the component being enabled.
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake"}));
    world.Step(1.f / 60.f);
    EXPECT_EQ(g_calls.size(), 1u) << "no Start or Update while disabled";
    r->SetEnabled(true);
    world.Step(1.f / 60.f);
    // Entry 0 is the earlier a.Awake, so the late enabling shows from entry 1 on: OnEnable first,
    // then Start in the next frame.
    EXPECT_EQ(g_calls[1], "a.OnEnable");
    EXPECT_EQ(g_calls[2], "a.Start");
}

TEST_F(WorldTest, RefReadsNullOnlyAfterTheDestroyTakesEffect) {
    auto* go = world.CreateGameObject("a");
    auto* c = go->AddComponent<Idle>();
    Ref<GameObject> rg(go);
    Ref<Idle> rc(c);
    world.Destroy(go);
    EXPECT_TRUE(rg) << "still alive until the end of the frame";
    // Between Destroy and the end of the frame a Ref still reads non-null, so code that must
    // ignore doomed objects has to ask IsDestroying as well.
    EXPECT_TRUE(go->IsDestroying());
    world.Step(0.01f);
    EXPECT_FALSE(rg);
    // The component was not destroyed by name: it went with its object, and a Ref to it must
    // notice that too.
    EXPECT_FALSE(rc);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(WorldTest, DestroyWithDelayUsesGameTime) {
    auto* go = world.CreateGameObject("a");
    Ref<GameObject> r(go);
    world.Destroy(go, 0.5f);
    // 29 frames of 1/60 s make about 0.483 s, just short of the 0.5 s delay.
    world.StepFrames(29, 1.f / 60.f);
    EXPECT_TRUE(r);
    world.time().timeScale = 0.f;
    // Another half second of real time at scale 0. If the delay counted unscaled time, the object
    // would be gone here.
    world.StepFrames(30, 1.f / 60.f);
    EXPECT_TRUE(r) << "a paused game does not advance the delay";
    world.time().timeScale = 1.f;
    // Two frames bring game time to 31/60, about 0.517 s. Stopping at 30 frames would land right
    // on 0.5 s, where float rounding could decide the result.
    world.StepFrames(2, 1.f / 60.f);
    EXPECT_FALSE(r);
}

TEST_F(WorldTest, DestroyingAParentDestroysChildren) {
    auto* p = world.CreateGameObject("p");
    auto* c = world.CreateGameObject("c", &p->transform());
    c->AddComponent<Recorder>("c");
    Ref<GameObject> rc(c);
    // Only the parent is handed to Destroy; the child must go with it and still receive its own
    // OnDestroy rather than just being freed.
    world.Destroy(p);
    world.Step(0.01f);
    EXPECT_FALSE(rc);
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "c.OnDestroy"), g_calls.end());
}

TEST_F(WorldTest, DestroyComponentAlone) {
    auto* go = world.CreateGameObject("a");
    auto* r = go->AddComponent<Recorder>("a");
    Ref<Recorder> ref(r);
    world.Destroy(r);
    world.Step(0.01f);
    EXPECT_FALSE(ref);
    // The object outlives its component, so go may still be used here, and the lookup must no
    // longer list what was destroyed.
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(g_calls.back(), "a.OnDestroy");
}

TEST_F(WorldTest, TemplatesWakeAfterTheWholeBuild) {
    // Templates are registered through a static call and are not tied to this world, so the
    // builder captures no locals and works only from its parameters and the global log.
    Templates::Register("test_pair", [](World& w, Transform* parent) {
        auto* root = w.CreateGameObject("pair", parent);
        root->AddComponent<Recorder>("root");
        auto* kid = w.CreateGameObject("kid", &root->transform());
        kid->AddComponent<Recorder>("kid");
        // Logged while waking is still held back: had the components woken as they were attached,
        // their Awake entries would stand before this one.
        g_calls.push_back("built");
        return root;
    });
    auto* holder = world.CreateGameObject("holder");
    auto* made = world.Instantiate("test_pair", &holder->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform().parent(), &holder->transform());
    // Waking goes parent before child, and each component gets Awake and OnEnable together before
    // the next one is touched. It is not one round of Awake followed by one of OnEnable.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"built", "root.Awake", "root.OnEnable", "kid.Awake", "kid.OnEnable"}));
    // The copy is built from the template behind the object, not cloned from its present state.
    // With no parent given it is made at the root.
    auto* copy = world.Instantiate(*made);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "pair");
    // An unknown name gives null and no exception, so callers have to check the result.
    EXPECT_EQ(world.Instantiate("no_such_template"), nullptr);
}

TEST_F(WorldTest, SceneReloadKeepsPersistentObjects) {
    int builds = 0;
    world.RegisterScene(1, [&](World& w) {
        ++builds;
        w.CreateGameObject("scene_obj")->AddComponent<Recorder>("s");
    });
    // Loads at once, so scene_obj can be looked up without stepping. The deferred LoadScene is
    // what the second load below tries.
    world.LoadSceneNow(1);
    auto* keep = world.CreateGameObject("keep");
    // The object is made after the first load, so it meets just one scene change: the reload,
    // which would take it away if it were not marked.
    world.DontDestroyOnLoad(keep);
    Ref<GameObject> firstSceneObj(world.FindByName("scene_obj"));
    ASSERT_TRUE(firstSceneObj);
    world.LoadScene(1);
    EXPECT_TRUE(firstSceneObj) << "loading waits for the end of the frame";
    world.Step(0.01f);
    // The Ref follows the object and not the name, so it reads null after the reload even though a
    // new scene_obj exists.
    EXPECT_FALSE(firstSceneObj);
    EXPECT_NE(world.FindByName("scene_obj"), nullptr);
    EXPECT_EQ(world.FindByName("keep"), keep);
    // Loading the scene that is already active builds it again: one build from LoadSceneNow and
    // one from the deferred load.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(world.activeScene(), 1);
}

TEST_F(WorldTest, FindFirstObjectOfTypeSkipsInactiveAndDestroyed) {
    auto* a = world.CreateGameObject("a");
    a->AddComponent<Idle>();
    auto* b = world.CreateGameObject("b");
    auto* bi = b->AddComponent<Idle>();
    a->SetActive(false);
    EXPECT_EQ(world.FindFirstObjectOfType<Idle>(), bi);
    // With inactive objects included, the older a comes first, so the answer is a's component and
    // not bi.
    EXPECT_NE(world.FindFirstObjectOfType<Idle>(true), bi);
    world.Destroy(b);
    // b is still allocated until the end of the frame, but lookups skip it from the moment it is
    // marked; a is inactive, so nothing is left to find.
    EXPECT_EQ(world.FindFirstObjectOfType<Idle>(), nullptr);
}

// The name index must answer as a walk of every object in creation order would.
TEST_F(WorldTest, FindByNameFollowsRenamesDestroysAndCreationOrder) {
    GameObject* first = world.CreateGameObject("button");
    GameObject* second = world.CreateGameObject("button");
    GameObject* other = world.CreateGameObject("other");
    EXPECT_EQ(world.FindByName("button"), first);
    // Renamed: found under its new name only; the next of the old name takes its place.
    first->SetName("renamed");
    EXPECT_EQ(world.FindByName("button"), second);
    EXPECT_EQ(world.FindByName("renamed"), first);
    // Renamed back, it is older than the other, so it comes first again.
    first->SetName("button");
    EXPECT_EQ(world.FindByName("button"), first);
    EXPECT_EQ(world.FindByName("renamed"), nullptr);
    // A later object renamed into the name comes after the older ones.
    other->SetName("button");
    // Three objects now share the name in creation order first, second, other. With the first one
    // off, a default lookup passes over it while includeInactive still returns it.
    first->SetActive(false);
    EXPECT_EQ(world.FindByName("button"), second);
    EXPECT_EQ(world.FindByName("button", true), first);
    // Destroying hides it at once, and the index forgets it once it is gone.
    world.Destroy(second);
    EXPECT_EQ(world.FindByName("button"), other);
    world.Step(1.f / 60.f);
    // The entry of second has now been removed for good. One left behind would point at freed
    // memory and come ahead of other in the list.
    EXPECT_EQ(world.FindByName("button"), other);
    world.Destroy(other);
    world.Step(1.f / 60.f);
    EXPECT_EQ(world.FindByName("button"), nullptr);
    EXPECT_EQ(world.FindByName("button", true), first);
    EXPECT_EQ(world.FindByName(""), nullptr);
}

// A find by name kept while Object::activityChangeCount() stays must see every change that
// can change its answer move that count.
TEST_F(WorldTest, EveryChangeOfAFindByNameMovesTheActivityCount) {
    // Plain function pointers are enough because no case captures anything; whatever a change
    // needs comes in as a parameter.
    struct Case {
        const char* change;
        void (*apply)(World& w, GameObject& found, GameObject& panel, GameObject& other);
    };
    const Case cases[] = {
        {"an older object renamed into the name", [](World&, GameObject&, GameObject&, GameObject& o) { o.SetName("target"); }},
        {"the found one renamed", [](World&, GameObject& f, GameObject&, GameObject&) { f.SetName("gone"); }},
        {"the found one switched off", [](World&, GameObject& f, GameObject&, GameObject&) { f.SetActive(false); }},
        {"the found one moved under an inactive panel",
         [](World&, GameObject& f, GameObject& p, GameObject&) { f.transform().SetParent(&p.transform()); }},
        {"the found one destroyed", [](World& w, GameObject& f, GameObject&, GameObject&) { w.Destroy(&f); }},
        {"a bare object of the name made under a panel",
         [](World& w, GameObject&, GameObject&, GameObject& o) { w.CreateGameObject("missing", &o.transform()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Every case gets its own world, since the changes are not undone and would alter the
        // starting answers of the next case.
        World w;
        // Creation order matters: other is older than found, so renaming it to "target" changes
        // the first match and the answer along with it.
        GameObject* other = w.CreateGameObject("other");
        GameObject* panel = w.CreateGameObject("panel");
        panel->SetActive(false);
        GameObject* found = w.CreateGameObject("target");
        // The second name has no object yet, so its answer starts as null. That covers a change
        // that makes a match appear instead of taking one away.
        const GameObject* before[] = {w.FindByName("target"), w.FindByName("missing")};
        // The count is static, shared by all worlds, and may move while the objects are built, so
        // it is read right before the change.
        const uint64_t count = Object::activityChangeCount();
        c.apply(w, *found, *panel, *other);
        const GameObject* after[] = {w.FindByName("target"), w.FindByName("missing")};
        // Guards the test itself: a case that left both answers alone would prove nothing about
        // the count.
        ASSERT_TRUE(before[0] != after[0] || before[1] != after[1]) << "the case must change an answer";
        EXPECT_NE(Object::activityChangeCount(), count);
    }
}

// activeInHierarchy is kept between reads: every switch and move must still show at once.
TEST_F(WorldTest, ActiveInHierarchyFollowsEveryChangeAfterARead) {
    struct Case {
        const char* change;
        void (*apply)(World& w, GameObject& top, GameObject& mid, GameObject& leaf, GameObject& off);
        bool active;
    };
    const Case cases[] = {
        {"the grandparent switched off", [](World&, GameObject& t, GameObject&, GameObject&, GameObject&) { t.SetActive(false); }, false},
        {"the parent switched off", [](World&, GameObject&, GameObject& m, GameObject&, GameObject&) { m.SetActive(false); }, false},
        {"moved under a switched-off object",
         [](World&, GameObject&, GameObject&, GameObject& l, GameObject& o) { l.transform().SetParent(&o.transform()); }, false},
        {"the switched-off object above it switched on",
         [](World& w, GameObject&, GameObject&, GameObject& l, GameObject& o) {
             // The leaf's answer is read as inactive and kept over a whole frame, then the object
             // above it is switched on. The kept answer must not outlive that switch.
             l.transform().SetParent(&o.transform());
             (void)l.activeInHierarchy();
             w.Step(1.f / 60.f);
             o.SetActive(true);
         },
         true},
        {"taken out from under a switched-off parent",
         [](World&, GameObject&, GameObject& m, GameObject& l, GameObject&) {
             m.SetActive(false);
             (void)l.activeInHierarchy();
             l.transform().SetParent(nullptr);
         },
         true},
        {"its parent moved under a switched-off object",
         [](World&, GameObject&, GameObject& m, GameObject& l, GameObject& o) {
             (void)l.activeInHierarchy();
             // Only mid moves; the leaf's own parent stays the same. The change has to reach a
             // kept answer two levels below the object that was switched off.
             m.transform().SetParent(&o.transform());
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        World w;
        GameObject* top = w.CreateGameObject("top");
        GameObject* mid = w.CreateGameObject("mid", &top->transform());
        GameObject* leaf = w.CreateGameObject("leaf", &mid->transform());
        GameObject* off = w.CreateGameObject("off");
        off->SetActive(false);
        // This read does more than check the setup: it makes the leaf keep an answer, so that the
        // change below has an old one to overturn.
        ASSERT_TRUE(leaf->activeInHierarchy());
        c.apply(w, *top, *mid, *leaf, *off);
        bool walked = true;
        // Recomputes the answer from each activeSelf up to the root, so the engine is compared
        // with the definition as well as with the value written in the case.
        for (const Transform* t = &leaf->transform(); t; t = t->parent()) walked = walked && t->gameObject().activeSelf();
        EXPECT_EQ(leaf->activeInHierarchy(), walked);
        EXPECT_EQ(leaf->activeInHierarchy(), c.active);
    }
}

// A child made under a switched-off parent reads as inactive from its first question on.
// Net OnEnable minus OnDisable, to compare with where the object stands.
struct Tally : Component {
    // Stands at 1 while enabled and 0 while not. Any other value means a switch was delivered
    // twice, lost, or sent without its counterpart.
    int enables = 0;
    // A field that hides the inherited awoken() call: tallies[i]->awoken reads what Awake actually
    // did and not the engine's own flag.
    bool awoken = false;
    void Awake() override { awoken = true; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { --enables; }
};
// Moves its object's last child to the root when switched off: children change while a
// switch is being delivered.
struct ChildMover : Component {
    // Runs while the engine is still handing a switch down the tree, and takes the last entry off
    // the very child list that may be being walked. The moved child lands at the root, so it may
    // become active again during its old parent's switch-off.
    void OnDisable() override {
        const auto& kids = transform().children();
        if (!kids.empty()) kids.back()->SetParent(nullptr);
    }
};

TEST_F(WorldTest, SwitchesAndMovesInRandomTreesReachEveryObjectAsAPlainWalkSaysTheyStand) {
    // A fixed seed repeats the run with a given standard library. std::shuffle may draw from the
    // generator differently in another one, so step numbers in a failure are not portable.
    std::mt19937 rng(23);
    // n must be above zero. The slight bias of the modulo does not matter here.
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    std::vector<GameObject*> objects;
    std::vector<Tally*> tallies;
    // Objects 1 to 23 all go directly under object 0, then 46 more hang from any earlier object.
    // Parents come first, so the tree starts without a cycle.
    for (int i = 0; i < 70; ++i) {
        // One wide parent (more children than a short list holds), the rest random.
        Transform* parent = objects.empty() ? nullptr
                            : i < 24         ? &objects[0]->transform()
                                             : &objects[pick(objects.size())]->transform();
        GameObject* go = world.CreateGameObject("o" + std::to_string(i), parent);
        tallies.push_back(go->AddComponent<Tally>());
        if (pick(5) == 0) go->AddComponent<ChildMover>();
        objects.push_back(go);
    }
    // The model the engine is checked against: active means every activeSelf up to the root is on.
    // It reads no activeInHierarchy, so it cannot repeat a stale answer.
    auto walked = [](const GameObject& go) {
        for (const Transform* t = &go.transform(); t; t = t->parent())
            if (!t->gameObject().activeSelf()) return false;
        return true;
    };
    std::vector<size_t> order(objects.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    for (int step = 0; step < 500; ++step) {
        GameObject* go = objects[pick(objects.size())];
        if (pick(3) != 0) {
            go->SetActive(!go->activeSelf());
        } else {
            GameObject* to = pick(6) == 0 ? nullptr : objects[pick(objects.size())];
            bool cycle = false;
            // Walks up from the new parent; meeting go there means go would become its own
            // ancestor. Choosing go itself as the parent is caught on the first turn of the loop.
            for (const Transform* t = to ? &to->transform() : nullptr; t && !cycle; t = t->parent()) cycle = t == &go->transform();
            if (!cycle) go->transform().SetParent(to ? &to->transform() : nullptr);
        }
        // Reads in a new order each time, some only now and then: answers kept from earlier
        // reads and from parents read first must still be right.
        std::shuffle(order.begin(), order.end(), rng);
        for (size_t i : order) {
            // Leaves out about a quarter of the reads, so some objects enter the next step with an
            // older kept answer. The full loop below then checks them all.
            if (pick(4) == 0) continue;
            ASSERT_EQ(objects[i]->activeInHierarchy(), walked(*objects[i])) << "step " << step << " object " << i;
        }
        for (size_t i = 0; i < objects.size(); ++i) {
            const bool active = walked(*objects[i]);
            ASSERT_EQ(objects[i]->activeInHierarchy(), active) << "step " << step << " object " << i;
            // Compares delivered callbacks with the present state, so a switch that was undone
            // within the same step is fine as long as its calls balance.
            ASSERT_EQ(tallies[i]->enables, active ? 1 : 0) << "step " << step << " object " << i;
            ASSERT_TRUE(!active || tallies[i]->awoken) << "step " << step << " object " << i;
        }
    }
}

TEST_F(WorldTest, AChildMadeUnderASwitchedOffParentIsInactive) {
    GameObject* panel = world.CreateGameObject("panel");
    panel->SetActive(false);
    GameObject* before = world.CreateGameObject("before");
    // Reading another object first gives the engine an answer to keep. The new child must not pick
    // up that active state, and its creation must not disturb it.
    ASSERT_TRUE(before->activeInHierarchy());
    GameObject* child = world.CreateGameObject("child", &panel->transform());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(before->activeInHierarchy());
}

// Components without a frame callback leave the lists after their first call; whatever
// leaves, and whatever joins between fixed steps, the others are called once a pass in order.
TEST_F(WorldTest, IdleComponentsLeaveTheListsAndTheRestKeepTheirOrder) {
    struct Joiner : Component {
        int fixedCalls = 0;
        // Growing the component lists from inside a fixed pass is the point: the pass has to go on
        // without skipping or repeating anyone. The added Idle has no callback, so it must not
        // show in any log.
        void FixedUpdate() override {
            // Joins between the two fixed steps of the second frame.
            if (++fixedCalls == 2) gameObject().AddComponent<Idle>();
        }
    };
    GameObject* host = world.CreateGameObject("host");
    for (int i = 0; i < 12; ++i) {
        GameObject* g = world.CreateGameObject("g" + std::to_string(i));
        if (i % 2 == 0) g->AddComponent<Recorder>("r" + std::to_string(i));
        else g->AddComponent<Idle>();
    }
    host->AddComponent<Joiner>();
    // 0.125 and 0.25 are exact in binary, so every frame has two fixed steps with no remainder
    // building up.
    world.time().fixedDeltaTime = 0.125f;
    std::vector<std::string> updates;
    for (int frame = 0; frame < 4; ++frame) {
        g_calls.clear();
        world.Step(0.25f);  // two fixed steps, exactly
        updates.clear();
        for (const auto& call : g_calls)
            if (call.ends_with(".Update")) updates.push_back(call);
        // Only the even objects have recorders, in the order they were made. The exact list
        // catches a wrong order, a skipped component and a double call alike.
        EXPECT_EQ(updates, (std::vector<std::string>{"r0.Update", "r2.Update", "r4.Update", "r6.Update", "r8.Update", "r10.Update"}))
            << "frame " << frame;
        // Frame 0 has none because its two fixed steps run ahead of Start; later frames have one
        // call per fixed step.
        EXPECT_EQ(std::count_if(g_calls.begin(), g_calls.end(), [](const std::string& c) { return c == "r6.FixedUpdate"; }),
                  frame == 0 ? 0 : 2)
            << "frame " << frame;
    }
}

// Which passes a probe answers: 0 none, else bits of Fixed (1), Update (2), Late (4).
struct PassLog {
    std::vector<int> calls;  // probe ids in call order, for the pass being checked
};
// Shared by all probe types, so the order between different types is visible too. The Driver
// empties it at the head of each pass.
PassLog g_pass;
struct FixedProbe : Component {
    int id = 0;
    void FixedUpdate() override { g_pass.calls.push_back(id); }
};
struct UpdateProbe : Component {
    int id = 0;
    void Update() override { g_pass.calls.push_back(id); }
};
struct LateProbe : Component {
    int id = 0;
    void LateUpdate() override { g_pass.calls.push_back(id); }
};
// Logs the same id in all three passes. The pass is not recorded because the log holds one pass at
// a time.
struct AllProbe : Component {
    int id = 0;
    void FixedUpdate() override { g_pass.calls.push_back(id); }
    void Update() override { g_pass.calls.push_back(id); }
    void LateUpdate() override { g_pass.calls.push_back(id); }
};

// Random switches, enables, destroys, moves and adds, made by the first component at the head
// of every pass: each pass must then call exactly the started, switched-on probes with that
// callback, in attach order, and every probe that can start has started by its first Update.
TEST_F(WorldTest, RandomChangesAtEachPassLeaveEveryPassCallingTheRunnableProbesInAttachOrder) {
    struct Probe {
        // The raw pointer stays usable until the end of the frame that destroys the component.
        // Entries whose ref has gone null are dropped after Step, before anything reads c again.
        Component* c;
        Ref<Component> ref;  // reads null once the end of a frame freed it
        int id, passes;
    };
    // Attached before any probe, so it is called first in each pass and its changes land before
    // the probes are reached. It is kept out of the probe and object lists, so no random change
    // can stop it.
    struct Driver : Component {
        std::function<void(int pass)> act;
        void FixedUpdate() override { act(1); }
        void Update() override { act(2); }
        void LateUpdate() override { act(4); }
    };
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        World w;
        w.time().fixedDeltaTime = 0.125f;
        std::mt19937 rng(seed);
        auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
        Driver* driver = w.CreateGameObject("driver")->AddComponent<Driver>();
        std::vector<GameObject*> panels, objects;
        std::vector<Ref<GameObject>> refs;
        std::vector<Probe> probes;
        for (int i = 0; i < 4; ++i) panels.push_back(w.CreateGameObject("panel" + std::to_string(i)));
        // Ids grow in attach order and probes is appended in that order, so a list of ids taken
        // from probes is already in the expected call order.
        int nextId = 0;
        auto addProbe = [&](GameObject* go) {
            const int kind = static_cast<int>(pick(5));
            Component* c = nullptr;
            int passes = 0;
            const int id = nextId++;
            switch (kind) {
                case 0: c = go->AddComponent<FixedProbe>(); static_cast<FixedProbe*>(c)->id = id; passes = 1; break;
                case 1: c = go->AddComponent<UpdateProbe>(); static_cast<UpdateProbe*>(c)->id = id; passes = 2; break;
                case 2: c = go->AddComponent<LateProbe>(); static_cast<LateProbe*>(c)->id = id; passes = 4; break;
                case 3: c = go->AddComponent<AllProbe>(); static_cast<AllProbe*>(c)->id = id; passes = 7; break;
                // Idle keeps passes at 0 and is not expected in any pass; it is there to be mixed
                // among the probes.
                default: c = go->AddComponent<Idle>(); break;
            }
            probes.push_back({c, Ref<Component>(c), id, passes});
        };
        auto addObject = [&] {
            Transform* parent = pick(3) == 0 ? nullptr : &panels[pick(panels.size())]->transform();
            GameObject* go = w.CreateGameObject("o", parent);
            // Switched off before the probe is attached, so about a third of the new objects hold
            // a probe that has not woken until some later change turns them on.
            if (pick(3) == 0) go->SetActive(false);
            objects.push_back(go);
            refs.emplace_back(go);
            addProbe(go);
        };
        for (int i = 0; i < 30; ++i) addObject();
        auto alive = [](const Probe& p) { return !p.c->IsDestroying(); };
        auto change = [&] {
            switch (pick(7)) {
                case 0: { GameObject* p = panels[pick(panels.size())]; p->SetActive(!p->activeSelf()); break; }
                case 1: { GameObject* o = objects[pick(objects.size())]; if (!o->IsDestroying()) o->SetActive(!o->activeSelf()); break; }
                case 2: { Probe& p = probes[pick(probes.size())]; if (alive(p)) p.c->SetEnabled(!p.c->enabled()); break; }
                case 3: {
                    GameObject* o = objects[pick(objects.size())];
                    if (!o->IsDestroying()) o->transform().SetParent(pick(4) == 0 ? nullptr : &panels[pick(panels.size())]->transform());
                    break;
                }
                // Destroys happen only on one draw in three of this case, so that the population
                // is not used up over 60 frames.
                case 4: { Probe& p = probes[pick(probes.size())]; if (alive(p) && pick(3) == 0) w.Destroy(p.c); break; }
                case 5: { GameObject* o = objects[pick(objects.size())]; if (!o->IsDestroying() && pick(3) == 0) w.Destroy(o); break; }
                default: {
                    GameObject* o = objects[pick(objects.size())];
                    // The test for IsDestroying keeps probes from being attached to an object on
                    // its way out; a new object is made instead.
                    if (pick(2) == 0 || o->IsDestroying()) addObject();
                    else addProbe(o);
                }
            }
        };
        // What the rest of the pass must call, worked out after the driver's changes.
        std::vector<int> expected;
        int frame = 0;
        // False while a pass has been predicted but not compared. It also keeps the first driver
        // call from checking a pass that did not happen.
        bool checked = true;
        auto check = [&] {
            EXPECT_EQ(g_pass.calls, expected) << "frame " << frame;
            checked = true;
        };
        driver->act = [&](int pass) {
            // The end of a pass has no hook, so it is checked at the head of the next one, before
            // the changes overwrite the prediction. The last pass of a frame is checked after Step
            // returns.
            if (!checked) check();
            // Start has run by the first Update of a frame, so every probe that is runnable at
            // this moment must have started. It is asked before the changes, which may add probes
            // that start only next frame.
            if (pass == 2) {
                for (const Probe& p : probes) {
                    if (alive(p) && p.c->isActiveAndEnabled()) {
                        EXPECT_TRUE(p.c->started()) << "probe " << p.id << " frame " << frame;
                    }
                }
            }
            // Makes none to three changes. A pass without any counts as well, since it exercises
            // whatever the engine carries over from quiet passes.
            for (int k = static_cast<int>(pick(4)); k > 0; --k) change();
            expected.clear();
            // Worked out after the changes, so a started probe switched on just now must be called
            // in this very pass, while one switched off or marked for destruction must not. New
            // probes are left out because they have not started.
            for (const Probe& p : probes)
                if ((p.passes & pass) && alive(p) && p.c->started() && p.c->isActiveAndEnabled()) expected.push_back(p.id);
            g_pass.calls.clear();
            checked = false;
        };
        for (frame = 0; frame < 60; ++frame) {
            // With the driver started, a frame has four passes: two fixed, one Update and one
            // LateUpdate. The first frame has only the last two, since the driver has not started
            // when its fixed steps run.
            w.Step(0.25f);  // two fixed steps
            if (!checked) check();
            std::erase_if(probes, [](const Probe& p) { return !p.ref; });
            // Objects have no Ref of their own in this list, so a pointer is kept only if some Ref
            // still yields it. Freed ones read null and match nothing; comparing addresses does
            // not touch the freed object.
            std::erase_if(objects, [&](GameObject* o) {
                return std::none_of(refs.begin(), refs.end(), [&](const Ref<GameObject>& r) { return r.get() == o; });
            });
        }
    }
}

TEST_F(WorldTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            gameObject().AddComponent<Recorder>("late");
        }
    };
    world.CreateGameObject("s")->AddComponent<Spawner>();
    world.Step(0.01f);
    // Waking happens inside AddComponent, but the start pass of this frame is already over, so
    // neither Start nor Update may appear yet, nor LateUpdate later in the same frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    world.Step(0.01f);
    EXPECT_EQ(g_calls[2], "late.Start");
    EXPECT_EQ(g_calls[3], "late.Update");
}

// Quiet frames read only the entries found runnable before; a change made by an earlier
// call of the same frame must still reach the components after it.
TEST_F(WorldTest, FrameCallsFollowChangesMadeEarlierInTheSameFrame) {
    struct Switch : Component {
        std::function<void()> act;
        int frame = 0;
        void Update() override {
            // The count equals the frame number because the switch starts and updates in the first
            // frame.
            if (++frame == 4 && act) act();
        }
    };
    struct Case {
        const char* name;
        std::function<void(GameObject& target, GameObject& off)> before;  // ahead of frame 1
        std::function<void(GameObject& target, GameObject& off)> act;     // in frame 4's Update
        bool runsBefore, runsAfter;  // the target's Update in frames 2-3, in frames 4-5
    };
    auto recorder = [](GameObject& g) { return g.GetComponent<Recorder>(); };
    const Case cases[] = {
        {"switched off", {}, [](GameObject& t, GameObject&) { t.SetActive(false); }, true, false},
        {"switched on", [](GameObject& t, GameObject&) { t.SetActive(false); },
         [](GameObject& t, GameObject&) { t.SetActive(true); }, false, true},
        {"disabled", {}, [&](GameObject& t, GameObject&) { recorder(t)->SetEnabled(false); }, true, false},
        {"enabled", [&](GameObject& t, GameObject&) { recorder(t)->SetEnabled(false); },
         [&](GameObject& t, GameObject&) { recorder(t)->SetEnabled(true); }, false, true},
        {"destroyed", {}, [&](GameObject& t, GameObject&) { t.world().Destroy(recorder(t)); }, true, false},
        {"moved under an inactive parent", {},
         [](GameObject& t, GameObject& off) { t.transform().SetParent(&off.transform()); }, true, false},
        {"moved out of an inactive parent",
         [](GameObject& t, GameObject& off) { t.transform().SetParent(&off.transform()); },
         [](GameObject& t, GameObject&) { t.transform().SetParent(nullptr); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        // Created ahead of the target, so its Update comes first and the change in frame 4 must
        // decide the target's Update in that same frame.
        auto* sw = w.CreateGameObject("switch")->AddComponent<Switch>();
        GameObject* target = w.CreateGameObject("t");
        target->AddComponent<Recorder>("t");
        GameObject* off = w.CreateGameObject("off");
        off->SetActive(false);
        sw->act = [&] { c.act(*target, *off); };
        w.Step(0.01f);  // everything starts
        // Applied after the first frame, so the target has already started and frames 2 and 3 show
        // the settled state before the switch acts.
        if (c.before) c.before(*target, *off);
        for (int frame = 2; frame <= 5; ++frame) {
            g_calls.clear();
            w.Step(0.01f);
            const bool ran = std::count(g_calls.begin(), g_calls.end(), "t.Update") == 1;
            const bool ranLate = std::count(g_calls.begin(), g_calls.end(), "t.LateUpdate") == 1;
            // Frame 4 already counts as after: a target that is switched off loses its call in
            // that frame, and one that is switched on gains it.
            const bool expected = frame < 4 ? c.runsBefore : c.runsAfter;
            EXPECT_EQ(ran, expected) << "frame " << frame;
            EXPECT_EQ(ranLate, expected) << "frame " << frame;
        }
    }
}

// A component switched on by a late call of a frame runs its own late call that frame; the
// components a scene load inside an update call takes away are not called again.
TEST_F(WorldTest, LatePassSeesItsOwnSwitchesAndASceneLoadInsideACallEndsTheOldObjects) {
    struct LateSwitch : Component {
        GameObject* target = nullptr;
        int frame = 0;
        void LateUpdate() override {
            // The target started in the first frame and was then switched off, so here it needs no
            // Start and can join the late pass that is under way.
            if (++frame == 3) target->SetActive(true);
        }
    };
    auto* ls = world.CreateGameObject("switch")->AddComponent<LateSwitch>();
    ls->target = world.CreateGameObject("t");
    ls->target->AddComponent<Recorder>("t");
    world.Step(0.01f);
    ls->target->SetActive(false);
    world.Step(0.01f);
    g_calls.clear();
    world.Step(0.01f);
    // No t.Update: the update pass was over before the switch.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"t.OnEnable", "t.LateUpdate"}));

    struct Loader : Component {
        int frame = 0;
        void Update() override {
            // Replaces the scene in the middle of the update pass, with old still waiting for its
            // turn. The object running this call belongs to the scene being removed.
            if (++frame == 3) gameObject().world().LoadSceneNow(1);
        }
    };
    World w;
    w.RegisterScene(1, [](World& into) { into.CreateGameObject("fresh")->AddComponent<Recorder>("fresh"); });
    w.CreateGameObject("loader")->AddComponent<Loader>();
    w.CreateGameObject("old")->AddComponent<Recorder>("old");
    w.Step(0.01f);
    w.Step(0.01f);
    g_calls.clear();
    w.Step(0.01f);
    // There is no old.Update, because the load ended it first, and nothing but waking for fresh,
    // whose Start belongs to the next frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"old.OnDisable", "old.OnDestroy", "fresh.Awake", "fresh.OnEnable"}));
    g_calls.clear();
    w.Step(0.01f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"fresh.Start", "fresh.Update", "fresh.LateUpdate"}));
}

// What started earlier in a start pass and went with a scene loaded by a later Start is
// never called; what the new scene built starts in the next frame.
TEST_F(WorldTest, ASceneLoadInsideAStartLeavesNothingOfTheOldSceneInThePasses) {
    struct LoadOnStart : Component {
        void Start() override { gameObject().world().LoadSceneNow(1); }
    };
    world.RegisterScene(1, [](World& into) { into.CreateGameObject("fresh")->AddComponent<Recorder>("fresh"); });
    // Created before the loader so that its Start has already run when the load comes. Having
    // started, it would be due for Update and LateUpdate if the passes still held it.
    world.CreateGameObject("old")->AddComponent<Recorder>("old");
    world.CreateGameObject("loader")->AddComponent<LoadOnStart>();
    g_calls.clear();
    world.Step(0.01f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"old.Start", "old.OnDisable", "old.OnDestroy", "fresh.Awake",
                                                 "fresh.OnEnable"}));
    g_calls.clear();
    world.Step(0.01f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"fresh.Start", "fresh.Update", "fresh.LateUpdate"}));
}

TEST_F(WorldTest, ThrowingCallbackIsLoggedAndOthersRun) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    int errors = 0;
    int id = Log::AddListener([&](const LogEntry& e) { if (e.type == LogType::Exception) ++errors; });
    // Created before the recorder, so the exception is thrown while the recorder's Update is still
    // to come. Letting it escape would end the pass, and the Step with it.
    world.CreateGameObject("t")->AddComponent<Thrower>();
    world.CreateGameObject("r")->AddComponent<Recorder>("r");
    world.Step(0.01f);
    // The listener captures a local by reference, so it must be gone before this test returns; a
    // later log entry would otherwise write to a dead variable.
    Log::RemoveListener(id);
    EXPECT_EQ(errors, 1);
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "r.Update"), g_calls.end());
}

TEST_F(WorldTest, QuitReachesActiveComponents) {
    world.CreateGameObject("a")->AddComponent<Recorder>("a");
    g_calls.clear();
    world.Quit();
    // A second Quit does nothing: the list below holds a single a.Quit. No frame has run, so the
    // call also reaches components that have not started.
    world.Quit();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Quit"}));
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(WorldTest, MainThreadQueueDrainsAtEndOfFrame) {
    int ran = 0;
    // The thread holds its own shared pointer to the queue and only posts. The posted work runs in
    // Step on the test's thread, so ran needs no lock.
    std::thread t([q = world.mainThreadQueuePtr(), &ran] { q->Post([&ran] { ++ran; }); });
    t.join();
    // The thread has ended and the work is queued, yet nothing has run: posting does not execute
    // it.
    EXPECT_EQ(ran, 0);
    world.Step(0.01f);
    EXPECT_EQ(ran, 1);
}

TEST_F(WorldTest, TimeScaleAffectsGameTimeOnly) {
    world.time().timeScale = 0.5f;
    world.StepFrames(10, 0.1f);
    // Ten frames of 0.1 s at half speed give 0.5 s of game time against 1.0 s unscaled. The
    // tolerance covers 0.1f not being exactly 0.1.
    EXPECT_NEAR(world.time().time, 0.5, 1e-6);
    EXPECT_NEAR(world.time().unscaledTime, 1.0, 1e-6);
    EXPECT_NEAR(world.time().realtimeSinceStartup, 1.0, 1e-6);
    EXPECT_EQ(world.time().frameCount, 10);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {
TEST(WorldLifetimeTest, DestroyingAnOlderWorldFirstLeavesNoDanglingCurrent) {
    auto a = std::make_unique<World>();
    auto b = std::make_unique<World>();
    // The world made last becomes the current one. Destroying a must leave that alone, and
    // destroying b must clear it, as there is no other world to return to.
    EXPECT_EQ(&World::Current(), b.get());
    a.reset();
    EXPECT_EQ(&World::Current(), b.get());
    b.reset();
    EXPECT_EQ(World::CurrentOrNull(), nullptr);
}

// Systems that say when they are made, hooked and gone; the middle one asks for the last in
// its constructor, so that one is made (and listed) first.
std::vector<std::string> g_systemCalls;
// The letter makes each instantiation a separate type, so each gets its own system slot while the
// logging is shared.
template <char Name> struct NamedSystem : EngineSystem {
    explicit NamedSystem(World&) { g_systemCalls.push_back(std::string("make ") + Name); }
    ~NamedSystem() override { g_systemCalls.push_back(std::string("gone ") + Name); }
    void OnInput() override { g_systemCalls.push_back(std::string("input ") + Name); }
};
using SystemA = NamedSystem<'a'>;
using SystemC = NamedSystem<'c'>;
struct SystemB : NamedSystem<'b'> {
    // The base constructor logs "make b" before the body asks for C, so the log reads b, c. Get
    // lists a system only once its constructor has returned, so C is listed ahead of B.
    explicit SystemB(World& w) : NamedSystem<'b'>(w) { w.Get<SystemC>(); }
};

// A system is made on its first Get in each world, found again by Get and TryGet, absent
// from the worlds that never asked, hooked in the order made and destroyed in reverse.
TEST(WorldSystemsTest, EachWorldMakesItsSystemsOnFirstGetAndDropsThemInReverse) {
    g_systemCalls.clear();
    auto a = std::make_unique<World>();
    EXPECT_EQ(a->TryGet<SystemA>(), nullptr);
    SystemA& sa = a->Get<SystemA>();
    // The reference stays good while more systems are added: the world owns them through pointers,
    // so growing its arrays does not move them.
    EXPECT_EQ(&a->Get<SystemA>(), &sa);
    EXPECT_EQ(a->TryGet<SystemA>(), &sa);
    EXPECT_EQ(a->TryGet<SystemB>(), nullptr);

    auto b = std::make_unique<World>();
    // Slot numbers belong to types and are shared by all worlds, but each world has its own array.
    // TryGet answers null both when that array is too short and when the slot is empty.
    EXPECT_EQ(b->TryGet<SystemA>(), nullptr);
    SystemB& bb = b->Get<SystemB>();
    EXPECT_EQ(b->TryGet<SystemB>(), &bb);
    ASSERT_NE(b->TryGet<SystemC>(), nullptr);
    EXPECT_EQ(a->TryGet<SystemB>(), nullptr);
    EXPECT_EQ(a->TryGet<SystemC>(), nullptr);
    SystemB& ab = a->Get<SystemB>();
    EXPECT_NE(&ab, &bb);
    EXPECT_EQ(&a->Get<SystemA>(), &sa);
    EXPECT_EQ(g_systemCalls, (std::vector<std::string>{"make a", "make b", "make c", "make b", "make c"}));

    g_systemCalls.clear();
    a->Step(1.f / 60.f);
    // Hooks follow the listing order, so c comes before b although "make b" was logged first.
    EXPECT_EQ(g_systemCalls, (std::vector<std::string>{"input a", "input c", "input b"}));
    g_systemCalls.clear();
    a.reset();
    // The reverse of the listing order, so B goes while the C it asked for still exists. A vector
    // does not promise an order for destroying its elements, so World's teardown has to provide
    // this one.
    EXPECT_EQ(g_systemCalls, (std::vector<std::string>{"gone b", "gone c", "gone a"}));
    EXPECT_EQ(b->TryGet<SystemA>(), nullptr);
    EXPECT_EQ(b->TryGet<SystemB>(), &bb);
    // A world made after others went starts with none.
    auto c = std::make_unique<World>();
    EXPECT_EQ(c->TryGet<SystemA>(), nullptr);
    EXPECT_EQ(c->TryGet<SystemC>(), nullptr);
}

}  // namespace
}  // namespace engine
