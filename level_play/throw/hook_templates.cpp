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

namespace {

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
    hook->GetModelController()->SetDragObjectTipModelController(tip);
    return root;
}

void TakeTip(DragNDropObjectModelController& model, engine::GameObject& builtModel) {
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
