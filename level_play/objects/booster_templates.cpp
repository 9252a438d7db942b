/*
 * Builds the visible parts of each booster and puzzle object from primitive shapes and wires them
 * into a matching handler. BuildBooster picks one builder by kind; the builder hangs named
 * children under the root, passes pointers to them to a new handler and returns it, and
 * BuildBooster then hands that handler to the level object and sets power and income. Child, Shape
 * and Base are the shared steps. Positions are local to the parent, and the bodies reach from the
 * root's origin towards negative z.
 */
#include "level_play/objects/booster_templates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/particle_system.h"
#include "engine/renderer.h"
#include "engine/rigidbody.h"
#include "engine/world.h"
#include "level_play/objects/disco_ball_level_object_handler.h"
#include "level_play/objects/helicopter_level_object_handler.h"
#include "level_play/objects/laser_level_object_handler.h"
#include "level_play/objects/level_object.h"
#include "level_play/objects/mini_copter_controller.h"
#include "level_play/objects/puzzle_button_controller.h"
#include "level_play/objects/puzzle_button_level_object_handler.h"
#include "level_play/objects/puzzle_wall_level_object_handler.h"
#include "level_play/objects/shock_ramp_controller.h"
#include "level_play/objects/super_sonic_level_object_handler.h"
#include "level_play/objects/tip_upgrade_level_object_handler.h"

namespace {

namespace parts = booster_parts;

// Splits 0xRRGGBB into channels of 0..1 with full alpha: 0xff66ff becomes (1, 0.4, 1, 1).
glm::vec4 Rgb(int hex) {
    return {((hex >> 16) & 0xff) / 255.f, ((hex >> 8) & 0xff) / 255.f, (hex & 0xff) / 255.f, 1.f};
}

// The position is relative to parent, so a part follows its root when the lane moves it.
engine::GameObject* Child(engine::World& world, engine::GameObject& parent, const std::string& name, const glm::vec3& at) {
    auto* go = world.CreateGameObject(name, &parent.transform());
    go->transform().SetLocalPosition(at);
    return go;
}

// Returns the renderer so that a caller can go on setting it up, as Base does with the label.
engine::MeshRenderer* Shape(engine::GameObject& go, engine::PrimitiveShape shape, const glm::vec3& size, int hex) {
    auto* r = go.AddComponent<engine::MeshRenderer>();
    r->shape = shape;
    r->size = size;
    r->SetSharedMaterial(engine::Material::Create(go.name(), Rgb(hex)));
    return r;
}

// The low base every booster stands on, labelled with what it is.
engine::MeshRenderer* Base(engine::World& world, engine::GameObject& root, const glm::vec3& size, int hex,
                           const char* label) {
    // Half as high as the shell and centred at a quarter of its height, so it stands on the floor:
    // with size.y = 2 it is 1 high, centred at 0.5, and its top at 1 is where parts placed at
    // size.y * 0.5 sit.
    auto* body = Child(world, root, parts::Body, glm::vec3(0.f, size.y * 0.25f, -size.z / 2.f));
    auto* r = Shape(*body, engine::PrimitiveShape::Box, glm::vec3(size.x, size.y * 0.5f, size.z), hex);
    r->label = label;
    return r;
}

std::unique_ptr<ILevelObjectHandler> DiscoBall(engine::World& world, engine::GameObject& root, const glm::vec3& size) {
    Base(world, root, size, 0x5b2c6f, "DISCO");
    auto* model = Child(world, root, parts::DiscoBallModel, glm::vec3(0.f, size.y, -size.z / 2.f));
    Shape(*model, engine::PrimitiveShape::Sphere, glm::vec3(0.9f), 0xd7bde2);
    auto handler = std::make_unique<DiscoBallLevelObjectHandler>();
    handler->SetModel(&model->transform());
    engine::World* w = &world;
    // The handler gets a factory, not a finished object: each call makes a new beam, without a
    // parent, so it doesn't move with the booster. The lambda keeps a plain pointer to the world,
    // which must therefore outlive the handler.
    handler->SetLaserPrefab([w] {
        auto* beam = w->CreateGameObject(parts::DiscoBeam);
        auto* line = beam->AddComponent<engine::LineRenderer>();
        line->startColor = line->endColor = Rgb(0xff66ff);
        line->startWidth = line->endWidth = 0.15f;
        return beam;
    });
    return handler;
}

std::unique_ptr<ILevelObjectHandler> Laser(engine::World& world, engine::GameObject& root, const glm::vec3& size) {
    Base(world, root, size, 0x922b21, "LASER");
    // The gun hangs on its own mount at local zero, so turning the gun leaves the mount and the
    // base as they are.
    auto* mount = Child(world, root, "LaserMount", glm::vec3(0.f, size.y * 0.5f, -size.z / 2.f));
    auto* gun = Child(world, *mount, parts::LaserGun, glm::vec3(0.f));
    Shape(*gun, engine::PrimitiveShape::Box, glm::vec3(0.5f, 0.5f, 1.f), 0x7b7d7d);
    // Along the gun's forward, which the firing turn points down the lane.
    auto* beam = Child(world, *gun, parts::LaserBeam, glm::vec3(0.f, 0.f, 15.f));
    // 30 long and centred 15 ahead, so the beam starts at the gun's origin and ends 30 in front of
    // it. As the gun's child it turns with the gun.
    Shape(*beam, engine::PrimitiveShape::Box, glm::vec3(0.15f, 0.15f, 30.f), 0xff1a1a);
    // Starts hidden; the handler gets the object itself so that it can be switched on.
    beam->SetActive(false);
    auto handler = std::make_unique<LaserLevelObjectHandler>();
    handler->SetLaserGun(&gun->transform());
    handler->SetLaserObject(beam);
    return handler;
}

std::unique_ptr<ILevelObjectHandler> Helicopter(engine::World& world, engine::GameObject& root, const glm::vec3& size) {
    Base(world, root, size, 0x1e8449, "HELI");
    auto* model = Child(world, root, parts::MiniCopterModel, glm::vec3(0.f, size.y * 0.75f, -size.z / 2.f));
    Shape(*model, engine::PrimitiveShape::Capsule, glm::vec3(0.6f, 0.5f, 0.9f), 0x27ae60);
    std::vector<MiniCopterController*> copters;
    // Three copters named MiniCopter0 to MiniCopter2, all at the root's origin and inactive until
    // they are needed. Each carries its propeller as a child, so the controller can turn it
    // separately from the body.
    for (int i = 0; i < 3; ++i) {
        auto* copterGo = Child(world, root, parts::MiniCopter + std::to_string(i), glm::vec3(0.f));
        Shape(*copterGo, engine::PrimitiveShape::Box, glm::vec3(0.35f, 0.2f, 0.5f), 0x52be80);
        auto* prop = Child(world, *copterGo, "Prop", glm::vec3(0.f, 0.15f, 0.f));
        Shape(*prop, engine::PrimitiveShape::Box, glm::vec3(0.8f, 0.03f, 0.08f), 0x1c2833);
        auto* copter = copterGo->AddComponent<MiniCopterController>();
        copter->SetProp(&prop->transform());
        copterGo->SetActive(false);
        copters.push_back(copter);
    }
    auto handler = std::make_unique<HelicopterLevelObjectHandler>();
    handler->SetModel(model);
    handler->SetMiniCopters(copters);
    return handler;
}

// The only builder that takes the LevelObject, because each ramp is told which object it belongs
// to.
std::unique_ptr<ILevelObjectHandler> SuperSonic(engine::World& world, engine::GameObject& root, LevelObject& owner,
                                                const glm::vec3& size) {
    Base(world, root, size, 0x1f618d, "SONIC");
    // The button's place comes from the handler's own ButtonRest rather than from size, so the
    // template and the handler share one rest position.
    auto* button = Child(world, root, parts::SonicButton, SuperSonicLevelObjectHandler::ButtonRest);
    Shape(*button, engine::PrimitiveShape::Cylinder, glm::vec3(0.8f, 0.2f, 0.8f), 0xe74c3c);
    // Its own column and the two beside it.
    std::vector<ShockRampController*> ramps;
    const float xs[] = {-2.f, 0.f, 2.f};
    for (int i = 0; i < 3; ++i) {
        auto* rampGo = Child(world, root, parts::ShockRamp + std::to_string(i), glm::vec3(xs[i], 0.f, -size.z / 2.f));
        Shape(*rampGo, engine::PrimitiveShape::Box, glm::vec3(1.4f, 0.3f, 0.8f), 0x5dade2);
        // The trigger spans 0 to 1 above the ramp's origin, well over the visible box, which is
        // only 0.3 high.
        auto* trigger = rampGo->AddComponent<engine::BoxCollider>(glm::vec3(0.f, 0.5f, 0.f), glm::vec3(1.4f, 1.f, 0.8f));
        trigger->SetTrigger(true);
        auto* body = rampGo->AddComponent<engine::Rigidbody>();
        // Kinematic and without gravity, so physics neither pushes the ramp away nor lets it fall;
        // its position is set by code.
        body->SetKinematic(true);
        body->SetUseGravity(false);
        auto* ramp = rampGo->AddComponent<ShockRampController>();
        ramp->SetTrigger(trigger);
        ramp->SetOwner(&owner);
        ramps.push_back(ramp);
    }
    auto handler = std::make_unique<SuperSonicLevelObjectHandler>();
    handler->SetButton(&button->transform());
    handler->SetShockRamps(ramps);
    return handler;
}

std::unique_ptr<ILevelObjectHandler> TipUpgrader(engine::World& world, engine::GameObject& root, const glm::vec3& size) {
    Base(world, root, size, 0x7d6608, "TIP+");
    auto* model = Child(world, root, parts::TipUpgraderModel, glm::vec3(0.f, size.y * 0.75f, -size.z / 2.f));
    Shape(*model, engine::PrimitiveShape::Cylinder, glm::vec3(0.7f, 0.6f, 0.7f), 0xf4d03f);
    auto* particleGo = Child(world, root, parts::TipUpgradeParticle, glm::vec3(0.f, size.y, -size.z / 2.f));
    auto* particle = particleGo->AddComponent<engine::ParticleSystem>();
    // The effect waits for an explicit play and runs once. With the emission rate at 0, the burst
    // of 16 particles at time 0 is all it emits.
    particle->main.playOnAwake = false;
    particle->main.loop = false;
    particle->main.duration = 0.5f;
    particle->main.startLifetime = 0.5f;
    particle->main.startColor = Rgb(0xf9e79f);
    particle->emission.rateOverTime = 0.f;
    particle->emission.bursts = {{0.f, 16}};
    TipUpgradeConfig config;
    config.powerMultipliers = {2.f, 3.f, 4.f};
    config.scaleMultipliers = {2.5f};
    auto handler = std::make_unique<TipUpgradeLevelObjectHandler>();
    handler->SetModel(model);
    handler->SetParticle(particle);
    handler->SetConfig(config);
    return handler;
}

std::unique_ptr<ILevelObjectHandler> PuzzleWall(engine::World& world, engine::GameObject& root, const glm::vec3& size) {
    // Doesn't use Base: the wall fills the whole shell, so its centre lies at half the height and
    // it reaches from the floor to size.y.
    auto* body = Child(world, root, parts::Body, glm::vec3(0.f, size.y / 2.f, -size.z / 2.f));
    Shape(*body, engine::PrimitiveShape::Box, size, 0x6c3483)->label = "PUZZLE";
    return std::make_unique<PuzzleWallLevelObjectHandler>();
}

std::unique_ptr<ILevelObjectHandler> PuzzleButton(engine::World& world, engine::GameObject& root, const glm::vec3& size) {
    Base(world, root, size, 0x4a235a, "BUTTON");
    auto* cap = Child(world, root, parts::ButtonCap, glm::vec3(0.f, size.y * 0.5f, -size.z / 2.f));
    Shape(*cap, engine::PrimitiveShape::Cylinder, glm::vec3(0.7f, 0.2f, 0.7f), 0xf5b041);
    // An empty object at the same spot as the cap. The two are siblings, so pressing the cap down
    // doesn't move the point the controller works from.
    auto* pivot = Child(world, root, parts::RayPivot, glm::vec3(0.f, size.y / 2.f, -size.z / 2.f));
    // The controller sits on the root itself, and the handler gets the same instance, so both work
    // with one pivot.
    auto* controller = root.AddComponent<PuzzleButtonController>();
    controller->SetPivot(&pivot->transform());
    auto handler = std::make_unique<PuzzleButtonLevelObjectHandler>();
    handler->SetController(controller);
    handler->SetButton(&cap->transform());
    return handler;
}

}  // namespace

// Keep this list equal to the cases in BuildBooster: a kind accepted here but missing there would
// be left without a handler.
bool IsBoosterKind(ObjectType type) {
    switch (type) {
        case ObjectType::DiscoBall:
        case ObjectType::Laser:
        case ObjectType::Helicopter:
        case ObjectType::SuperSonic:
        case ObjectType::tip_upgrader:
        case ObjectType::PuzzleWall:
        case ObjectType::PuzzleDoor: return true;
        default: return false;
    }
}

void BuildBooster(engine::World& world, engine::GameObject& root, LevelObject& levelObject, ObjectType type,
                  const glm::vec3& size) {
    std::unique_ptr<ILevelObjectHandler> handler;
    switch (type) {
        case ObjectType::DiscoBall: handler = DiscoBall(world, root, size); break;
        case ObjectType::Laser: handler = Laser(world, root, size); break;
        case ObjectType::Helicopter: handler = Helicopter(world, root, size); break;
        case ObjectType::SuperSonic: handler = SuperSonic(world, root, levelObject, size); break;
        case ObjectType::tip_upgrader: handler = TipUpgrader(world, root, size); break;
        case ObjectType::PuzzleWall: handler = PuzzleWall(world, root, size); break;
        case ObjectType::PuzzleDoor: handler = PuzzleButton(world, root, size); break;
        // Leaves before the level object is touched, so a kind that isn't a booster keeps its
        // handler, power and income.
        default: return;
    }
    // Ownership of the handler passes to the level object here, after the builder has wired all
    // its parts.
    levelObject.SetHandler(std::move(handler));
    // Only the wall has a power of its own; the other kinds get 1. None of them pays income.
    levelObject.SetPower(type == ObjectType::PuzzleWall ? PuzzleWallLevelObjectHandler::WallPower : 1.f);
    levelObject.SetIncome(0);
}
