/*
 * Builds each hook level's template from a board object, a press collider, a tip and a rope. The
 * tip is created and placed before the rope, whose starting stretch is computed from the tip's
 * position. The tip is also handed to the model, which is where HookObject looks for it.
 * Registration stores one builder per level and installs the function that lets a board model
 * adopt the tip of a model built for it.
 */
#include "level_play/throw/hook_templates.h"

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/renderer.h"
#include "engine/world.h"
#include "level_play/throw/drag_object_tip_model_controller.h"
#include "level_play/throw/hook_object.h"
#include "merge_board/drag_n_drop_object_model_controller.h"
#include "merge_board/grid_object_data_list_so.h"
#include "merge_board/grid_templates.h"
#include "presentation/rope_controller.h"

namespace {

// The rope: a pivot behind the hook's centre at the tip's height, and a thin box running
// half a unit forward per unit of the pivot's z scale; its start scale reaches the resting tip.
void AddRope(engine::World& world, engine::GameObject& root, engine::Transform& tip) {
    constexpr float kPivotZ = -0.3f;
    constexpr float kMeshLength = 0.5f;
    engine::GameObject* pivot = world.CreateGameObject("OptimizedRope", &root.transform());
    pivot->transform().SetLocalPosition({0.f, DragObjectTipModelController::FlightHeight, kPivotZ});
    // With the tip resting at z 0.5 the scale is (0.5 + 0.3) / 0.5 = 1.6, so the 0.5 long mesh
    // covers 0.8 and ends exactly at the tip.
    pivot->transform().SetLocalScale({1.f, 1.f, (tip.localPosition().z - kPivotZ) / kMeshLength});
    // Shown from the rope's first frame.
    pivot->SetActive(false);
    engine::GameObject* mesh = world.CreateGameObject("RopeMesh", &pivot->transform());
    // Moved forward by half its length so that its near end lies on the pivot; scaling the pivot
    // then stretches the rope forward only, not behind the hook.
    mesh->transform().SetLocalPosition({0.f, 0.f, kMeshLength * 0.5f});
    auto* renderer = mesh->AddComponent<engine::MeshRenderer>();
    renderer->size = glm::vec3(0.09f, 0.09f, kMeshLength);
    renderer->SetSharedMaterial(engine::Material::Create("Rope", {0.3f, 0.3f, 0.3f, 1.f}));
    // Sits on the root rather than on the pivot, which starts inactive, and where the hook's own
    // search for a rope begins.
    auto* rope = root.AddComponent<RopeController>();
    rope->SetTip(&tip);
    rope->SetOptimizedRope(&pivot->transform());
}

engine::GameObject* BuildHook(engine::World& world, engine::Transform* parent, int level) {
    HookObject* hook = BuildBoardObject<HookObject>(world, parent, GridObjectType::Hook, level);
    engine::GameObject* root = &hook->gameObject();
    auto* collider = root->AddComponent<engine::BoxCollider>(glm::vec3(0.f, 0.75f, 0.f), glm::vec3(1.4f, 1.5f, 1.4f));
    hook->SetColliderForDragging(collider);
    // The tip sits on the hook until it is thrown.
    engine::GameObject* tipObject = world.CreateGameObject("Tip", &root->transform());
    tipObject->transform().SetLocalPosition({0.f, DragObjectTipModelController::FlightHeight, 0.5f});
    auto* tipRenderer = tipObject->AddComponent<engine::MeshRenderer>();
    tipRenderer->shape = engine::PrimitiveShape::Sphere;
    tipRenderer->size = glm::vec3(0.35f);
    tipRenderer->SetSharedMaterial(engine::Material::Create("HookTip", {0.85f, 0.85f, 0.9f, 1.f}));
    auto* tip = tipObject->AddComponent<DragObjectTipModelController>();
    // The tip is a child of the root, not of the model, so the model has to be told about it.
    // Without this, the hook would find no tip and could not be thrown.
    hook->GetModelController()->SetDragObjectTipModelController(tip);
    AddRope(world, *root, tipObject->transform());
    return root;
}

void TakeTip(DragNDropObjectModelController& model, engine::GameObject& builtModel) {
    // When the built model holds no tip, the setter is not called and the model's tip is left as
    // it was.
    if (auto* tip = builtModel.GetComponentInChildren<DragObjectTipModelController>(true))
        model.SetDragObjectTipModelController(tip);
}

}  // namespace

void RegisterHookTemplates() {
    DragNDropObjectModelController::SetTipTaker(TakeTip);
    for (int level = 1; level <= BoardCatalogue::MaxHookLevel; ++level)
        engine::Templates::Register(BoardCatalogue::TemplateName(GridObjectType::Hook, level),
                                    [level](engine::World& w, engine::Transform* p) { return BuildHook(w, p, level); });
}
