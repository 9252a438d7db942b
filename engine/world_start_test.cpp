#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/world.h"

namespace engine {
namespace {

struct Starter : Component {
    int starts = 0;
    void Start() override { ++starts; }
};

// Start comes at the first frame that finds the component enabled on an object that is
// alive and active up to the root, whatever way it got there, and never before.
TEST(WorldStartTest, StartWaitsUntilTheComponentAndEveryObjectAboveItAreOn) {
    struct Case {
        const char* what;
        bool underParent;
        std::function<void(GameObject& parent, GameObject& self, Starter& s)> off, on;
    };
    const std::vector<Case> cases = {
        {"the object switched off", true, [](GameObject&, GameObject& g, Starter&) { g.SetActive(false); },
         [](GameObject&, GameObject& g, Starter&) { g.SetActive(true); }},
        {"the parent switched off", true, [](GameObject& p, GameObject&, Starter&) { p.SetActive(false); },
         [](GameObject& p, GameObject&, Starter&) { p.SetActive(true); }},
        {"the component disabled", true, [](GameObject&, GameObject&, Starter& s) { s.SetEnabled(false); },
         [](GameObject&, GameObject&, Starter& s) { s.SetEnabled(true); }},
        {"moved under an inactive parent", false,
         [](GameObject& p, GameObject& g, Starter&) {
             p.SetActive(false);
             g.transform().SetParent(&p.transform());
         },
         [](GameObject&, GameObject& g, Starter&) { g.transform().SetParent(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        GameObject* parent = world.CreateGameObject("parent");
        GameObject* self = world.CreateGameObject("self", c.underParent ? &parent->transform() : nullptr);
        auto* s = self->AddComponent<Starter>();
        c.off(*parent, *self, *s);
        world.Step(0.02f);
        world.Step(0.02f);
        EXPECT_EQ(s->starts, 0);
        c.on(*parent, *self, *s);
        world.Step(0.02f);
        EXPECT_EQ(s->starts, 1);
        world.Step(0.02f);
        EXPECT_EQ(s->starts, 1);
    }
}


// Passes a component's type answers, logged by name and pass.
std::vector<std::string> g_log;
struct Silent : Component {};
struct LateAfterSilent : Silent {
    void LateUpdate() override { g_log.push_back("late-after-silent.Late"); }
};
struct UpdateOnly : Component {
    void Update() override { g_log.push_back("update-only.Update"); }
};
struct LateAfterUpdate : UpdateOnly {
    void LateUpdate() override { g_log.push_back("late-after-update.Late"); }
};
struct FixedOnly : Component {
    void FixedUpdate() override { g_log.push_back("fixed-only.Fixed"); }
};

// Components that start once their type was seen to lack a callback still get every callback
// their own type has: those of a type derived from it, or of another type, and the one it has.
TEST(WorldStartTest, ATypeSeenWithoutACallbackLeavesOutOnlyThatCallbackOfItsOwnLaterComponents) {
    World world;
    world.time().fixedDeltaTime = 0.02f;
    GameObject* first = world.CreateGameObject("first");
    first->AddComponent<Silent>();
    first->AddComponent<UpdateOnly>();
    first->AddComponent<FixedOnly>();
    world.Step(0.02f);
    world.Step(0.02f);
    GameObject* later = world.CreateGameObject("later");
    later->AddComponent<Silent>();
    later->AddComponent<LateAfterSilent>();
    later->AddComponent<FixedOnly>();
    later->AddComponent<LateAfterUpdate>();
    later->AddComponent<UpdateOnly>();
    for (int frame = 0; frame < 3; ++frame) {
        g_log.clear();
        world.Step(0.02f);
        // The later ones start after the first frame's fixed step.
        std::vector<std::string> expected(frame == 0 ? 1 : 2, "fixed-only.Fixed");
        expected.insert(expected.end(), {"update-only.Update", "update-only.Update", "update-only.Update",
                                         "late-after-silent.Late", "late-after-update.Late"});
        EXPECT_EQ(g_log, expected) << "frame " << frame;
    }
}

}  // namespace
}  // namespace engine
