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

}  // namespace
}  // namespace engine
