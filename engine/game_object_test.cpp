#include "engine/game_object.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace engine
