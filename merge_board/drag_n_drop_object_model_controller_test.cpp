#include "merge_board/drag_n_drop_object_model_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/renderer.h"
#include "engine/world.h"

namespace {

using Materials = std::vector<std::shared_ptr<engine::Material>>;

// Renderers that start bare, in the other look, already in the look, or with a second
// material: each ends with the look as its first material and keeps the rest, and the look
// is put on or off as often as asked.
TEST(DragNDropObjectModelControllerTest, EachLookLeadsEveryRendererAndKeepsItsOtherMaterials) {
    engine::World world;
    auto* go = world.CreateGameObject("Model");
    auto* model = go->AddComponent<DragNDropObjectModelController>();
    auto normal = std::make_shared<engine::Material>("Default");
    auto locked = std::make_shared<engine::Material>("Lock");
    auto extra = std::make_shared<engine::Material>("Extra");
    model->SetMaterials(normal, locked);
    const Materials starts[] = {{}, {normal}, {locked}, {locked, extra}, {normal, extra}};
    std::vector<engine::MeshRenderer*> renderers;
    for (const Materials& start : starts) {
        auto* r = world.CreateGameObject("Part", &go->transform())->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterials(start);
        model->AddMeshRenderer(r);
        renderers.push_back(r);
    }
    for (bool lock : {true, true, false, false, true}) {
        if (lock)
            model->SetModelLock();
        else
            model->SetModelDefault();
        EXPECT_EQ(model->isLockLook(), lock);
        for (size_t i = 0; i < renderers.size(); ++i) {
            const Materials& shown = renderers[i]->sharedMaterials();
            ASSERT_FALSE(shown.empty()) << i;
            EXPECT_EQ(shown.front(), lock ? locked : normal) << i;
            const size_t kept = starts[i].size() > 1 ? starts[i].size() : 1;
            ASSERT_EQ(shown.size(), kept) << i;
            if (kept > 1) {
                EXPECT_EQ(shown[1], extra) << i;
            }
        }
    }
}

// Models of one to three bodies (a null body added first is no body): every body left takes
// each look, in place of a body destroyed the look goes on the others.
TEST(DragNDropObjectModelControllerTest, EveryLiveBodyTakesEachLookWhateverBodyIsGone) {
    struct Case {
        int bodies;
        int gone;  // the body destroyed before the looks; -1 none
        bool nullFirst;
    };
    const Case cases[] = {{1, -1, false}, {1, 0, false}, {2, 0, false}, {2, 1, false}, {3, 0, true}, {3, 2, true}};
    for (const Case& c : cases) {
        engine::World world;
        auto* go = world.CreateGameObject("Model");
        auto* model = go->AddComponent<DragNDropObjectModelController>();
        auto normal = std::make_shared<engine::Material>("Default");
        auto locked = std::make_shared<engine::Material>("Lock");
        model->SetMaterials(normal, locked);
        if (c.nullFirst) model->AddMeshRenderer(nullptr);
        std::vector<engine::MeshRenderer*> bodies;
        for (int i = 0; i < c.bodies; ++i) {
            auto* r = world.CreateGameObject("Part", &go->transform())->AddComponent<engine::MeshRenderer>();
            model->AddMeshRenderer(r);
            bodies.push_back(r);
        }
        if (c.gone >= 0) {
            world.Destroy(bodies[c.gone]);
            world.Step(1.f / 60.f);
            bodies[c.gone] = nullptr;
        }
        for (bool lock : {true, false}) {
            if (lock)
                model->SetModelLock();
            else
                model->SetModelDefault();
            for (size_t i = 0; i < bodies.size(); ++i) {
                if (!bodies[i]) continue;
                const Materials& shown = bodies[i]->sharedMaterials();
                ASSERT_EQ(shown.size(), 1u) << c.bodies << " bodies, body " << i;
                EXPECT_EQ(shown.front(), lock ? locked : normal) << c.bodies << " bodies, body " << i;
            }
        }
    }
}

}  // namespace
