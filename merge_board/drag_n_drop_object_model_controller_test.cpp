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

}  // namespace
