/*
 * Instantiates hook templates by their catalogue names and checks how the parts are wired, without
 * throwing anything. One test goes through every hook level; the other swaps the model of a chest
 * to see when a tip is adopted. Both need the board and hook templates registered first, which the
 * fixture does before each test.
 */
#include "level_play/throw/hook_templates.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/collider.h"
#include "engine/world.h"
#include "level_play/throw/drag_object_tip_model_controller.h"
#include "level_play/throw/hook_object.h"
#include "merge_board/chest_grid_object.h"
#include "merge_board/drag_n_drop_object_model_controller.h"
#include "merge_board/grid_object_data_list_so.h"
#include "merge_board/grid_templates.h"

namespace {

// GoogleTest builds a new fixture for each test, so each one gets its own world, while the
// templates are registered again every time.
class HookTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterBoardTemplates();
        RegisterHookTemplates();
    }
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
};

TEST_F(HookTemplatesTest, EveryHookRowBuildsAHookWithItsPressColliderAndATipOnItsModel) {
    // Levels start at 1 and include MaxHookLevel, the same range that registration covers, so a
    // level that lost its template fails here under its own name.
    for (int level = 1; level <= BoardCatalogue::MaxHookLevel; ++level) {
        const std::string name = BoardCatalogue::TemplateName(GridObjectType::Hook, level);
        SCOPED_TRACE(name);
        engine::GameObject* go = world->Instantiate(name);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->name(), name);
        auto* hook = go->GetComponent<HookObject>();
        ASSERT_NE(hook, nullptr);
        EXPECT_EQ(hook->AsHook(), hook) << "the board sees it as a hook";
        ASSERT_NE(hook->colliderForDragging(), nullptr);
        EXPECT_TRUE(hook->IsMergable()) << "at rest on the board";
        ASSERT_NE(hook->GetModelController(), nullptr);
        DragObjectTipModelController* tip = hook->GetDragObjectTipModelController();
        ASSERT_NE(tip, nullptr);
        // Checked against the hook's root, because the template hangs the tip there and merely
        // links it to the model.
        EXPECT_TRUE(tip->transform().IsChildOf(&go->transform()));
    }
}

// Takes one chest through three models: its own, one without a tip, and a hook's. The null checks
// before the hook model show that the tip found at the end came from that last update.
TEST_F(HookTemplatesTest, AModelBuiltForABoardObjectTakesTheTipItHoldsAndOnlyThat) {
    engine::GameObject* chest = world->Instantiate(BoardCatalogue::TemplateName(GridObjectType::Chest, 1));
    ASSERT_NE(chest, nullptr);
    auto* owner = chest->GetComponent<ChestGridObject>();
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->AsHook(), nullptr);
    // This same controller is used after each UpdateModel call; the model built under it changes,
    // not the controller.
    DragNDropObjectModelController* model = owner->GetModelController();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetDragObjectTipModelController(), nullptr);

    owner->UpdateModel(BoardCatalogue::TemplateName(GridObjectType::Cash, 1));
    EXPECT_EQ(model->GetDragObjectTipModelController(), nullptr) << "a model without a tip gives none";

    owner->UpdateModel(BoardCatalogue::TemplateName(GridObjectType::Hook, 2));
    DragObjectTipModelController* tip = model->GetDragObjectTipModelController();
    ASSERT_NE(tip, nullptr);
    // Unlike a hook built from its template, the tip here must lie below the model controller,
    // since it arrived as part of the built model.
    EXPECT_TRUE(tip->transform().IsChildOf(&model->transform())) << "the tip of the model just built";
}

}  // namespace
