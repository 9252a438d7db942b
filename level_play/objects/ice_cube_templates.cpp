/*
 * Builds the object trees for the ice block and its hook-tip prize and ties each builder to its
 * object type. Both builders take a root that may already have a body, add the child objects, and
 * return a handler that has been given its parts. The ice handler gets references to the shards,
 * masks and prize holder made here, while the prize handler gets a TipRewardController placed on
 * the same root.
 */
#include "level_play/objects/ice_cube_templates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/rect_transform.h"
#include "engine/renderer.h"
#include "engine/rigidbody.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "level_play/objects/explosive_templates.h"
#include "level_play/objects/ice_cube_level_object_handler.h"
#include "level_play/objects/ice_tip_reward_level_object_handler.h"
#include "level_play/objects/level_object.h"
#include "level_play/objects/level_object_templates.h"
#include "level_play/objects/resettable_object.h"
#include "level_play/throw/tip_reward_controller.h"

namespace {

namespace parts = ice_parts;

// The position is local to the parent, so it moves and scales with the root.
engine::GameObject* Child(engine::GameObject& parent, const std::string& name, const glm::vec3& at) {
    auto* go = parent.world().CreateGameObject(name, &parent.transform());
    go->transform().SetLocalPosition(at);
    return go;
}

// Null when the root has no body child or that child has no renderer; both builders go on without
// it.
engine::MeshRenderer* Body(engine::GameObject& root) {
    engine::Transform* body = root.transform().Find(level_object_parts::Body);
    return body ? body->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
}

std::unique_ptr<ILevelObjectHandler> BuildIceCube(engine::GameObject& root, ObjectType) {
    root.SetLayer(VehicleLayer);
    engine::MeshRenderer* ice = Body(root);
    if (ice) ice->SetSharedMaterial(engine::Material::Create("Ice", glm::vec4(0.7f, 0.9f, 1.f, 0.55f)));
    const glm::vec3 centre(0.f, 0.5f, -0.5f);
    // Low in the block, so the prize stands in the column's lane (its rays run at tip height).
    auto* prizeParent = Child(root, parts::PrizeParent, glm::vec3(0.f, 0.1f, -0.2f));
    // A prize made in here appears at 0.6 of its size; OnPowerZero grows it to full scale once it
    // is out.
    prizeParent->transform().SetLocalScale(glm::vec3(0.6f));
    std::vector<RigidbodyResettable*> shards;
    for (int i = 0; i < 4; ++i) {
        // Gives a two by two grid around the centre: shards 0 and 1 at z -0.25, 2 and 3 at z
        // -0.75, with even ones on the left at x -0.3 and odd ones at 0.3.
        const float x = (i % 2 == 0 ? -0.3f : 0.3f);
        const float z = (i < 2 ? -0.25f : -0.75f);
        auto* go = Child(root, parts::Shard + std::to_string(i), glm::vec3(x, 0.5f, z));
        auto* mesh = go->AddComponent<engine::MeshRenderer>();
        mesh->size = glm::vec3(0.5f);
        mesh->SetSharedMaterial(engine::Material::Create("IceShard", glm::vec4(0.8f, 0.95f, 1.f, 0.8f)));
        go->AddComponent<engine::Rigidbody>();
        auto* shard = go->AddComponent<RigidbodyResettable>();
        // Called once the Rigidbody is on the object, so the shard can work with it. The body is
        // then turned off and the object hidden until it is needed.
        shard->SetDependencies();
        shard->TurnOffRigidbody();
        go->SetActive(false);
        shards.push_back(shard);
    }
    std::vector<engine::RectTransform*> masks;
    for (int i = 0; i < 2; ++i) {
        // The masks lie at z 0.01 and -1.01, 0.51 to either side of the centre.
        auto* go = Child(root, parts::Crack + std::to_string(i), centre + glm::vec3(0.f, 0.f, i == 0 ? 0.51f : -0.51f));
        auto* rect = go->AddComponent<engine::RectTransform>();
        // Side zero means no crack; OnDecreasePower opens it.
        rect->SetSizeDelta(glm::vec2(0.f));
        go->AddComponent<engine::Image>()->SetColor(glm::vec4(1.f, 1.f, 1.f, 0.7f));
        masks.push_back(rect);
    }
    auto handler = std::make_unique<IceCubeLevelObjectHandler>();
    handler->SetParts(ice, &prizeParent->transform(), shards, masks);
    // Goes on the root because it looks for the LevelObject on its own object.
    root.AddComponent<IceBlockWatcher>();
    return handler;
}

TipModelListSo TipModels() {
    TipModelListSo models;
    // Names run from HookTip_L1 to HookTip_L30 in order, so level n sits at index n - 1.
    for (int level = 1; level <= 30; ++level) models.tipModelList.push_back("HookTip_L" + std::to_string(level));
    return models;
}

std::unique_ptr<ILevelObjectHandler> BuildTipReward(engine::GameObject& root, ObjectType) {
    engine::MeshRenderer* tip = Body(root);
    if (tip) {
        tip->shape = engine::PrimitiveShape::Capsule;
        tip->size = glm::vec3(0.5f, 0.5f, 0.9f);
        tip->SetSharedMaterial(NormalHookMaterial());
    }
    // This kind's power is its tip level and not its health, so the usual power label is taken
    // off; the badge text is handed to the controller instead.
    if (auto* object = root.GetComponent<LevelObject>()) object->SetPowerLabel(nullptr);
    auto* badge = Child(root, parts::Badge, glm::vec3(0.f, 1.2f, -0.5f));
    badge->AddComponent<engine::RectTransform>()->SetSizeDelta(glm::vec2(60.f, 40.f));
    auto* text = badge->AddComponent<engine::Text>();
    text->SetText("1");
    auto* controller = root.AddComponent<TipRewardController>();
    controller->SetParts(TipModels(), tip, badge, text);
    auto handler = std::make_unique<IceTipRewardLevelObjectHandler>();
    // The handler's Initialize passes the tip level on through this controller, so it is set
    // before the handler is returned.
    handler->SetTipRewardController(controller);
    return handler;
}

}  // namespace

void RegisterIceCubeTemplates() {
    RegisterLevelObjectKind(ObjectType::IceCube, BuildIceCube);
    RegisterLevelObjectKind(ObjectType::IceHookReward, BuildTipReward);
}
