/*
 * Compares the combined and copied state a component reports with the same state worked out from
 * its separate flags. Scene builds a small hierarchy with a Watch on each object, and every Watch
 * calls back into Scene::Check when it is disabled or destroyed. The test applies one change to a
 * fresh Scene per case, then checks at once and again after a step, so states in the middle of
 * teardown are compared as well.
 */
#include "engine/component.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/world.h"

namespace engine {
namespace {

// Checks, from its own callbacks too, that every component's copies of the destroying flags
// read as the flags themselves, mid-teardown included.
struct Watch : Component {
    // Empty until Scene::Add sets it after AddComponent returns, so the callbacks test it before
    // calling.
    std::function<void()> check;
    void OnDisable() override {
        if (check) check();
    }
    void OnDestroy() override {
        if (check) check();
    }
};

// root > mid > leaf, a watch on each, and a spare root beside them.
struct Scene {
    Scene() {
        root = Make("root", nullptr);
        mid = Make("mid", &root->transform());
        leaf = Make("leaf", &mid->transform());
        spare = Make("spare", nullptr);
    }
    GameObject* Make(const std::string& name, Transform* parent) {
        GameObject* go = world.CreateGameObject(name, parent);
        Add(go);
        return go;
    }
    void Add(GameObject* go) {
        auto* w = go->AddComponent<Watch>();
        // The lambda holds this Scene's address, so a Scene has to stay where it was constructed.
        w->check = [this] { Check("in a callback"); };
        watched.emplace_back(w);
    }
    void Check(const std::string& when) {
        ++checks;
        for (const Ref<Watch>& ref : watched) {
            Watch* w = ref.get();
            // A watch destroyed by an earlier change leaves an empty reference behind; there is
            // nothing left to compare.
            if (!w) continue;
            const bool plain = w->isActiveAndEnabled() && !w->IsDestroying() && !w->gameObject().IsDestroying();
            EXPECT_EQ(w->isLiveAndEnabled(), plain) << when << ": " << w->gameObject().name();
            EXPECT_EQ(w->IsDestroyingHere(), w->IsDestroying()) << when << ": " << w->gameObject().name();
        }
    }
    std::vector<Ref<Watch>> watched;
    int checks = 0;
    // Last, so its teardown's callbacks still find the list above.
    World world;
    GameObject *root = nullptr, *mid = nullptr, *leaf = nullptr, *spare = nullptr;
};

TEST(LiveAndEnabledTest, ReadsAsTheObjectAndBothDestroyingFlagsStandAfterEveryChange) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
    };
    const Case cases[] = {
        {"nothing", [](Scene&) {}},
        {"a parent destroyed, until the end of the frame", [](Scene& s) { s.world.Destroy(s.mid); }},
        {"a component destroyed", [](Scene& s) { s.world.Destroy(s.leaf->GetComponent<Watch>()); }},
        {"a component added under a parent on its way out",
         [](Scene& s) {
             s.world.Destroy(s.root);
             s.Add(s.leaf);
         }},
        {"an object made under one on its way out",
         [](Scene& s) {
             s.world.Destroy(s.mid);
             s.Make("late", &s.leaf->transform());
         }},
        {"switched off and on",
         [](Scene& s) {
             s.mid->SetActive(false);
             s.Check("off");
             // Disabled while its parent is off, the leaf's watch must still read as disabled once
             // mid is active again.
             s.leaf->GetComponent<Watch>()->SetEnabled(false);
             s.mid->SetActive(true);
         }},
        {"a timed destroy falling due",
         [](Scene& s) {
             // The step of 0.2 passes the delay of 0.1, so the destroy falls due inside that step.
             s.world.Destroy(s.mid, 0.1f);
             s.world.Step(0.2f);
         }},
        {"a scene load tearing down without a destroy call",
         [](Scene& s) {
             s.world.RegisterScene(0, [](World&) {});
             s.world.LoadSceneNow(0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        c.change(s);
        s.Check("at once");
        s.world.Step(1.f / 60.f);
        s.Check("next frame");
        EXPECT_GE(s.checks, 2);
    }
}

}  // namespace
}  // namespace engine
