/*
 * Builds the explosives' level objects and their explosion effects out of simple shapes and
 * particle bursts, and registers a maker for each. RegisterExplosiveTemplates ties an ObjectType
 * to a builder; a builder gets the shell's root, restyles its body through Model, adds children
 * such as rockets or a burst where the kind needs them, and returns a handler already holding its
 * parts. For their explosions the TNT and acid handlers receive a template name instead, and
 * RegisterEffect supplies the template of that name.
 */
#include "level_play/objects/explosive_templates.h"

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/particle_system.h"
#include "engine/renderer.h"
#include "engine/rigidbody.h"
#include "engine/world.h"
#include "level_play/objects/acid_barrel_level_object_handler.h"
#include "level_play/objects/firework_controller.h"
#include "level_play/objects/firework_level_object_handler.h"
#include "level_play/objects/golden_bomb_level_object_handler.h"
#include "level_play/objects/level_object.h"
#include "level_play/objects/level_object_templates.h"
#include "level_play/objects/tnt_level_object_handler.h"
#include "level_play/objects/vehicle_bomb_level_object_handler.h"

namespace {

namespace parts = explosive_parts;

// Splits 0xRRGGBB into shares of 1 with full alpha: 0xff7f27 gives about 1, 0.498 and 0.153.
glm::vec4 Rgb(int hex) {
    return {((hex >> 16) & 0xff) / 255.f, ((hex >> 8) & 0xff) / 255.f, (hex & 0xff) / 255.f, 1.f};
}

engine::GameObject* Child(engine::GameObject& parent, const std::string& name, const glm::vec3& at) {
    auto* go = parent.world().CreateGameObject(name, &parent.transform());
    go->transform().SetLocalPosition(at);
    return go;
}

// Everything comes out in one burst at time 0: the steady rate is 0 and there is no loop. With
// playOnAwake false, whoever keeps the returned pointer has to start it.
engine::ParticleSystem* Burst(engine::GameObject& go, const glm::vec4& colour, int count, bool playOnAwake) {
    auto* p = go.AddComponent<engine::ParticleSystem>();
    p->main.playOnAwake = playOnAwake;
    p->main.loop = false;
    p->main.duration = 0.6f;
    p->main.startLifetime = 0.6f;
    p->main.startColor = colour;
    p->emission.rateOverTime = 0.f;
    p->emission.bursts = {{0.f, count}};
    return p;
}

// The shell's body becomes the explosive's model: its colour and caption, no power shown.
engine::GameObject* Model(engine::GameObject& root, const glm::vec4& colour, const std::string& caption) {
    engine::Transform* body = root.transform().Find(level_object_parts::Body);
    // Without a body nothing is changed, not even the label or the layer, and the caller gets
    // null.
    if (!body) return nullptr;
    if (auto* mesh = body->gameObject().GetComponent<engine::MeshRenderer>()) {
        mesh->SetSharedMaterial(engine::Material::Create(caption, colour));
        mesh->label = caption;
    }
    if (auto* object = root.GetComponent<LevelObject>()) object->SetPowerLabel(nullptr);
    // A search limited to the vehicle layer now meets the explosive itself as well as the
    // vehicles.
    root.SetLayer(VehicleLayer);
    return &body->gameObject();
}

std::unique_ptr<ILevelObjectHandler> BuildTnt(engine::GameObject& root, ObjectType) {
    auto handler = std::make_unique<TntLevelObjectHandler>();
    handler->SetTntObject(Model(root, Rgb(0xc0392b), "TNT"));
    handler->SetParticlePrefab(parts::TntExplosion);
    return handler;
}

FireworkController* Rocket(engine::GameObject& root, int index, const glm::vec3& at, const glm::vec3& flight) {
    auto* go = Child(root, "Rocket" + std::to_string(index), at);
    auto* mesh = go->AddComponent<engine::MeshRenderer>();
    mesh->shape = engine::PrimitiveShape::Capsule;
    mesh->size = glm::vec3(0.3f, 0.3f, 0.6f);
    mesh->SetSharedMaterial(engine::Material::Create("Rocket", Rgb(0xe84393)));
    auto* trigger = go->AddComponent<engine::SphereCollider>(glm::vec3(0.f), 0.45f);
    trigger->SetTrigger(true);
    // Off while the rocket sits on the firework, so it hits nothing before it is fired.
    trigger->SetEnabled(false);
    auto* body = go->AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, the rocket goes where code moves it and is not pushed or
    // pulled by the physics.
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* animator = go->AddComponent<engine::Animator>();
    auto* trail = Child(*go, "Trail", glm::vec3(0.f));
    auto* sparks = trail->AddComponent<engine::ParticleSystem>();
    sparks->main.playOnAwake = true;
    sparks->main.startColor = Rgb(0xffd166);
    auto* rocket = go->AddComponent<FireworkController>();
    rocket->SetParts(trigger, animator, trail);
    rocket->SetFlight(flight, 0.6f);
    return rocket;
}

// One builder serves both directions; the type picks the caption and the axis. The rockets sit
// 0.25 to either side and get opposite flights: across, (10, 0, 0) and (-10, 0, 0).
std::unique_ptr<ILevelObjectHandler> BuildFirework(engine::GameObject& root, ObjectType type) {
    const bool across = type == ObjectType::FireworkHorizontal;
    Model(root, Rgb(0x6c5ce7), across ? "ROCKETS <>" : "ROCKETS ^");
    // Across the five lanes both ways, or along the lane both ways (world x and z).
    const glm::vec3 a = across ? glm::vec3(10.f, 0.f, 0.f) : glm::vec3(0.f, 0.f, 8.f);
    std::vector<FireworkController*> rockets{Rocket(root, 0, glm::vec3(0.25f, 0.9f, -0.5f), a),
                                             Rocket(root, 1, glm::vec3(-0.25f, 0.9f, -0.5f), -a)};
    auto handler = std::make_unique<FireworkLevelObjectHandler>();
    handler->SetRockets(rockets);
    // The handler gets the shell's own collider as well, because firing switches it off and a
    // reset turns it on again.
    handler->SetCollider(root.GetComponent<engine::BoxCollider>());
    return handler;
}

std::unique_ptr<ILevelObjectHandler> BuildGoldenBomb(engine::GameObject& root, ObjectType) {
    auto handler = std::make_unique<GoldenBombLevelObjectHandler>();
    auto* model = Model(root, Rgb(0xf1c40f), "GOLD");
    auto* effect = Burst(*Child(root, parts::Effect, glm::vec3(0.f, 0.5f, -0.5f)), Rgb(0xffe066), 16, false);
    handler->SetParts(model, engine::Material::Create("cars_material_gold", Rgb(0xf7c600)), effect);
    return handler;
}

std::unique_ptr<ILevelObjectHandler> BuildAcidBarrel(engine::GameObject& root, ObjectType) {
    // The restyled body is hidden, and the barrel made below is what shows.
    Model(root, Rgb(0x2ecc71), "ACID")->SetActive(false);
    auto* barrelGo = Child(root, "Barrel", glm::vec3(0.f, 0.5f, -0.5f));
    auto* barrel = barrelGo->AddComponent<engine::SkinnedMeshRenderer>();
    barrel->shape = engine::PrimitiveShape::Cylinder;
    barrel->size = glm::vec3(1.2f, 1.f, 1.2f);
    barrel->SetSharedMaterial(engine::Material::Create("AcidBarrel", Rgb(0x27ae60)));
    barrel->AddBlendShape("dent");
    // Must follow Model, which clears the label: here the barrel takes its place.
    if (auto* object = root.GetComponent<LevelObject>()) object->SetPowerLabel(barrel);
    auto handler = std::make_unique<AcidBarrelLevelObjectHandler>();
    // The materials go by position: plain hook tip, hook tip in acid, vehicle in acid.
    handler->SetParts(barrel, parts::AcidExplosion,
                      {NormalHookMaterial(), engine::Material::Create("AcidHook", Rgb(0x9be15d)),
                       engine::Material::Create("AcidVehicle", Rgb(0x7bed9f))});
    return handler;
}

// The down flag is all that separates the two kinds: it goes to the handler and picks the colour
// and caption, while the burst is the same.
std::unique_ptr<ILevelObjectHandler> BuildVehicleBomb(engine::GameObject& root, ObjectType type) {
    const bool down = type == ObjectType::DowngradeBomb;
    auto handler = std::make_unique<VehicleBombLevelObjectHandler>();
    handler->SetDowngrade(down);
    auto* model = Model(root, down ? Rgb(0x8e44ad) : Rgb(0x0984e3), down ? "DOWN" : "UP");
    handler->SetParts(model, Burst(*Child(root, parts::Effect, glm::vec3(0.f, 0.5f, -0.5f)), Rgb(0x74b9ff), 16, false));
    return handler;
}

void RegisterEffect(const char* name, const glm::vec4& colour) {
    // A second registration under a name is skipped, so calling RegisterExplosiveTemplates again
    // keeps the first effect.
    if (engine::Templates::Has(name)) return;
    // The lambda copies the pointer, not the text, so name must live as long as the template does;
    // the string constants in explosive_parts do.
    engine::Templates::Register(name, [name, colour](engine::World& world, engine::Transform* parent) {
        auto* go = world.CreateGameObject(name, parent);
        go->transform().SetLocalPosition(glm::vec3(0.f, 0.5f, -0.5f));
        Burst(*go, colour, 40, true);
        return go;
    });
}

}  // namespace

std::shared_ptr<engine::Material> NormalHookMaterial() {
    // Created on the first call and kept, so every caller shares one material and can compare it
    // by pointer.
    static const auto material = engine::Material::Create("HookTip", glm::vec4(0.85f, 0.85f, 0.9f, 1.f));
    return material;
}

void RegisterExplosiveTemplates() {
    RegisterEffect(parts::TntExplosion, Rgb(0xff7f27));
    RegisterEffect(parts::AcidExplosion, Rgb(0x7bed9f));
    RegisterLevelObjectKind(ObjectType::Tnt, BuildTnt);
    RegisterLevelObjectKind(ObjectType::FireworkHorizontal, BuildFirework);
    RegisterLevelObjectKind(ObjectType::FireworkVertical, BuildFirework);
    RegisterLevelObjectKind(ObjectType::GoldenBomb, BuildGoldenBomb);
    RegisterLevelObjectKind(ObjectType::AcidBarrel, BuildAcidBarrel);
    RegisterLevelObjectKind(ObjectType::UpgradeBomb, BuildVehicleBomb);
    RegisterLevelObjectKind(ObjectType::DowngradeBomb, BuildVehicleBomb);
}
