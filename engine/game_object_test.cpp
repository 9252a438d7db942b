#include "engine/game_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/world.h"

namespace engine {
namespace {

struct Seen {
    std::string tag, child;
    int childCount = -1;
};
Seen g_seen;

// Reads its object from its destructor, as teardown code may: the object's tag and children
// must still be whole then (a freed one shows under the sanitizer build).
struct ReadsOnTheWayOut : Component {
    ~ReadsOnTheWayOut() override {
        Transform& t = gameObject().transform();
        g_seen.tag = gameObject().tag();
        g_seen.childCount = t.childCount();
        g_seen.child = t.childCount() > 0 ? t.GetChild(0)->gameObject().name() : "";
    }
};

TEST(GameObjectTeardownTest, ComponentsGoWhileTheirObjectIsStillWhole) {
    g_seen = {};
    {
        World world;
        GameObject* go = world.CreateGameObject("reader");
        // Longer than a short string keeps inline, so the text lives on the heap.
        go->SetTag("a tag long enough to be kept outside the string itself");
        go->AddComponent<ReadsOnTheWayOut>();
        GameObject* child = world.CreateGameObject("first child", &go->transform());
        child->SetActive(false);
        world.Destroy(go);
        world.Step(0.01f);
    }
    EXPECT_EQ(g_seen.tag, "a tag long enough to be kept outside the string itself");
    EXPECT_EQ(g_seen.childCount, 1);
    EXPECT_EQ(g_seen.child, "first child");
}

std::vector<std::string> g_switches;

struct Switches : Component {
    std::string tag;
    explicit Switches(std::string t) : tag(std::move(t)) {}
    void OnEnable() override { g_switches.push_back(tag + " on"); }
    void OnDisable() override { g_switches.push_back(tag + " off"); }
};

// One object holds a running component, one switched off by hand and one waiting to be
// destroyed; the object and its child are switched off and on. Only the running ones hear it,
// whatever their place on the object.
TEST(GameObjectSwitchTest, OnlyRunningComponentsHearTheirObjectSwitch) {
    struct Case {
        const char* name;
        std::vector<int> order;  // 0 running, 1 switched off, 2 waiting to be destroyed
    };
    const Case cases[] = {{"running first", {0, 1, 2}}, {"running last", {2, 1, 0}}, {"running between", {1, 0, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        GameObject* go = world.CreateGameObject("holder");
        GameObject* child = world.CreateGameObject("child", &go->transform());
        child->AddComponent<Switches>("child");
        Switches* doomed = nullptr;
        for (int kind : c.order) {
            const char* tags[] = {"running", "switched off", "doomed"};
            auto* s = go->AddComponent<Switches>(tags[kind]);
            if (kind == 1) s->SetEnabled(false);
            if (kind == 2) doomed = s;
        }
        world.Destroy(doomed);
        g_switches.clear();
        go->SetActive(false);
        go->SetActive(true);
        EXPECT_EQ(g_switches, (std::vector<std::string>{"running off", "child off", "running on", "child on"}));
    }
}

}  // namespace
}  // namespace engine
