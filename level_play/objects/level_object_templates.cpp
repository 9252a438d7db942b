/*
 * Registers a template for each supported kind of level object and assembles the object when the
 * template is used. A kind is sorted into a family, the family picks the size and the builder, and
 * the builder adds bodies, particles and a default handler to a shared shell. Two maps of handler
 * factories are consulted at the end of each build, so a factory set after registration still
 * affects objects built later, while those already built keep their handler.
 */
#include "level_play/objects/level_object_templates.h"

#include <algorithm>
#include <array>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/particle_system.h"
#include "engine/rect_transform.h"
#include "engine/renderer.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "engine/physics.h"
#include "level_play/objects/basic_level_object_handler.h"
#include "level_play/objects/booster_templates.h"
#include "level_play/objects/boss_vehicle_level_object_handler.h"
#include "level_play/objects/explosive_templates.h"
#include "level_play/objects/ice_cube_templates.h"
#include "level_play/objects/level_object.h"
#include "level_play/objects/level_object_destroyer_controller.h"
#include "level_play/objects/resettable_object.h"
#include "level_play/objects/shield_basic_level_object_handler.h"
#include "level_play/objects/unbreakable_level_object_handler.h"

namespace {

namespace parts = level_object_parts;

// Block is never returned by FamilyOf; it is the fallback for kinds registered from outside that
// have no family.
enum class Family { Vehicle, ShieldVehicle, Boss, Wall, LevelEnd, Crate, Cash, Block, Booster };

// Kinds whose behaviour comes later (explosives, ice ...) have no family.
std::optional<Family> FamilyOf(ObjectType type) {
    using T = ObjectType;
    // Vehicles are recognised by numeric ranges, so renumbering the enum would move kinds between
    // families. Values in the gaps, such as 5 to 7, fall through to the booster test and the named
    // cases below.
    const int v = ObjectTypeValue(type);
    if ((v >= 0 && v <= 4) || (v >= 8 && v <= 17) || (v >= 31 && v <= 40) || (v >= 63 && v <= 66) ||
        (v >= 72 && v <= 75))
        return Family::Vehicle;
    if (v >= 18 && v <= 30) return Family::ShieldVehicle;
    if (IsBoosterKind(type)) return Family::Booster;
    switch (type) {
        case T::BossVehicle: return Family::Boss;
        case T::prfb_unbreakable_wall: return Family::Wall;
        case T::LevelEnd: return Family::LevelEnd;
        case T::prfb_chest_level_01:
        case T::prfb_chest_level_02:
        case T::prfb_chest_level_03:
        case T::prfb_chest_level_04:
        case T::prfb_chest_level_05: return Family::Crate;
        case T::prfb_money_level_01:
        case T::prfb_money_level_02:
        case T::prfb_money_level_03:
        case T::prfb_money_level_04:
        case T::prfb_money_level_05: return Family::Cash;
        default: return std::nullopt;
    }
}

std::map<ObjectType, LevelObjectHandlerFactory>& Factories() {
    // A function-local static is created on first use, so the map exists even for a caller that
    // runs during static initialisation.
    static std::map<ObjectType, LevelObjectHandlerFactory> factories;
    return factories;
}

std::map<ObjectType, LevelObjectHandlerFactory>& KindBuilders() {
    // Kept apart from Factories so that removing an override there brings the kind's own builder
    // back into effect.
    static std::map<ObjectType, LevelObjectHandlerFactory> builders;
    return builders;
}

std::map<ObjectType, bool>& Registered() {
    static std::map<ObjectType, bool> registered;
    return registered;
}

glm::vec4 Rgb(int hex) {
    // Channels are scaled to 0..1 with full alpha: 0xe74c3c is 231, 76, 60 and becomes about 0.91,
    // 0.30, 0.24.
    return {((hex >> 16) & 0xff) / 255.f, ((hex >> 8) & 0xff) / 255.f, (hex & 0xff) / 255.f, 1.f};
}

// One colour per kind, steady from run to run.
glm::vec4 VehicleColour(ObjectType type) {
    static const std::array<int, 10> palette{0xe74c3c, 0x3498db, 0xf39c12, 0x9b59b6, 0x1abc9c,
                                             0xe67e22, 0x2ecc71, 0xd35400, 0x2980b9, 0xc0392b};
    // The palette repeats every ten values, so kinds 3 and 13 share a colour.
    return Rgb(palette[static_cast<size_t>(ObjectTypeValue(type)) % palette.size()]);
}

// A column is 2 units wide, less 0.4 so that neighbours don't touch: one column gives 1.6, two
// give 3.6.
float ColumnsToWidth(int columns) { return static_cast<float>(columns) * 2.f - 0.4f; }

float VehicleHeight(const LevelObjectFootprint& f) {
    // Width is tested before length, so a 2 by 4 vehicle is 1.5 high, while a 1 by 4 one is 2.2.
    if (f.columns >= 2) return 1.5f;
    if (f.length >= 4.f) return 2.2f;
    if (f.length >= 3.f) return 1.8f;
    return 1.2f;
}

std::shared_ptr<engine::Material> MaterialFor(const std::string& name, const glm::vec4& colour) {
    return engine::Material::Create(name, colour);
}

// Vehicle bodies share the name the acid's material swap looks for.
std::string VehicleMaterialName(ObjectType type) { return "cars_material_" + ObjectTypeName(type); }

engine::GameObject* Child(engine::World& world, engine::GameObject& parent, const std::string& name,
                          const glm::vec3& localPosition) {
    auto* go = world.CreateGameObject(name, &parent.transform());
    go->transform().SetLocalPosition(localPosition);
    return go;
}

template <class R>
R* AddShape(engine::GameObject& go, engine::PrimitiveShape shape, const glm::vec3& size, const glm::vec4& colour) {
    auto* r = go.AddComponent<R>();
    r->shape = shape;
    r->size = size;
    // The material takes the object's name; a caller that needs another name sets its own material
    // afterwards.
    r->SetSharedMaterial(MaterialFor(go.name(), colour));
    return r;
}

engine::ParticleSystem* AddParticle(engine::World& world, engine::GameObject& parent, const std::string& name,
                                    const glm::vec3& at, const glm::vec4& colour) {
    auto* go = Child(world, parent, name, at);
    auto* p = go->AddComponent<engine::ParticleSystem>();
    // Neither starting by itself nor looping, the effect stays quiet until played, then emits a
    // single burst of 12, since the steady rate is 0.
    p->main.playOnAwake = false;
    p->main.loop = false;
    p->main.duration = 0.5f;
    p->main.startLifetime = 0.5f;
    p->main.startColor = colour;
    p->emission.rateOverTime = 0.f;
    p->emission.bursts = {{0.f, 12}};
    return p;
}

// Four loose quarters of a box, hidden under it until the break.
void AddLooseParts(engine::World& world, engine::GameObject& body, const std::string& prefix, const glm::vec3& size,
                   const glm::vec4& colour) {
    // Each part has half the box's size on each axis and sits a quarter of it from the centre. For
    // a box of 1.6 by 1.2 by 2 the parts are 0.8 by 0.6 by 1, at x ±0.4 and z ±0.5.
    const glm::vec3 quarter(size.x * 0.5f, size.y * 0.5f, size.z * 0.5f);
    const std::array<glm::vec2, 4> corners{glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)};
    for (size_t i = 0; i < corners.size(); ++i) {
        auto* part = Child(world, body, prefix + std::to_string(i),
                           glm::vec3(corners[i].x * size.x * 0.25f, 0.f, corners[i].y * size.z * 0.25f));
        // A plain MeshRenderer keeps the part out of the destroyer's search for body and armour,
        // which asks for skinned ones.
        AddShape<engine::MeshRenderer>(*part, engine::PrimitiveShape::Box, quarter, colour);
        // Must be inactive: the destroyer skips active children when it prepares parts.
        part->SetActive(false);
    }
}

// Passes what MakeShell created on to the family builders; size is width, height, length.
struct Shell {
    engine::GameObject* root = nullptr;
    LevelObject* levelObject = nullptr;
    glm::vec3 size{1.f};
};

// Root with its LevelObject, collider and pivot; the body stands behind the position.
Shell MakeShell(engine::World& world, engine::Transform* parent, ObjectType type, float width, float height,
                float length) {
    Shell s;
    s.size = {width, height, length};
    s.root = world.CreateGameObject(ObjectTypeName(type), parent);
    s.levelObject = s.root->AddComponent<LevelObject>();
    s.levelObject->SetObjectType(type);
    // The front face lies at local z 0 and the box extends backwards: with length 4 it spans z -4
    // to 0, centred at -2.
    s.root->AddComponent<engine::BoxCollider>(glm::vec3(0.f, height / 2.f, -length / 2.f), s.size);
    // The tip connects at the middle of the front face, not at the body's centre.
    auto* pivot = Child(world, *s.root, parts::Pivot, glm::vec3(0.f, height / 2.f, 0.f));
    s.levelObject->SetPivot(&pivot->transform());
    return s;
}

// Same centre as the collider in MakeShell; the two have to change together or the visible body
// and the hit area drift apart.
glm::vec3 BodyCentre(const Shell& s) { return {0.f, s.size.y / 2.f, -s.size.z / 2.f}; }

void BuildVehicle(engine::World& world, Shell& s, ObjectType type, bool shielded) {
    const glm::vec4 colour = VehicleColour(type);
    auto* destroyer = s.root->AddComponent<LevelObjectDestroyerController>();
    auto* bodyGo = Child(world, *s.root, parts::Body, BodyCentre(s));
    auto* body = AddShape<engine::SkinnedMeshRenderer>(*bodyGo, engine::PrimitiveShape::Box, s.size, colour);
    // Replaces the material AddShape just made, whose name lacks the shared vehicle prefix.
    body->SetSharedMaterial(MaterialFor(VehicleMaterialName(type), colour));
    body->AddBlendShape("dent");
    s.levelObject->SetPowerLabel(body);
    AddLooseParts(world, *bodyGo, "BodyPart", s.size, colour);
    auto* glass = AddParticle(world, *s.root, parts::GlassParticle, BodyCentre(s), glm::vec4(0.8f, 0.95f, 1.f, 1.f));
    auto* hit = AddParticle(world, *s.root, parts::HitParticle, BodyCentre(s), glm::vec4(1.f, 0.8f, 0.2f, 1.f));

    std::vector<engine::SkinnedMeshRenderer*> pieces;
    engine::SkinnedMeshRenderer* armour = nullptr;
    if (shielded) {
        const glm::vec4 steel(0.55f, 0.7f, 0.9f, 0.6f);
        // 0.2 larger on each axis, so the armour stands 0.1 outside the body on each side.
        const glm::vec3 shellSize = s.size + glm::vec3(0.2f);
        // The name is functional: the destroyer tells armour from body by it. Without "shield" or
        // "armor" in it, this renderer would be taken for a body.
        auto* armourGo = Child(world, *s.root, "ShieldArmor", BodyCentre(s));
        armour = AddShape<engine::SkinnedMeshRenderer>(*armourGo, engine::PrimitiveShape::Box, shellSize, steel);
        armour->AddBlendShape("armor");
        AddLooseParts(world, *armourGo, "ArmorPart", shellSize, steel);
        // Plates on the roof, one per shield shown.
        constexpr int kPieces = 4;
        for (int i = 0; i < kPieces; ++i) {
            // Plates are spread evenly from front to back: with length 4 they sit at z -0.5, -1.5,
            // -2.5 and -3.5, each 0.8 long.
            const float z = -s.size.z * (static_cast<float>(i) + 0.5f) / kPieces;
            auto* pieceGo = Child(world, *s.root, "ShieldPiece" + std::to_string(i), glm::vec3(0.f, s.size.y + 0.15f, z));
            auto* piece = AddShape<engine::SkinnedMeshRenderer>(
                *pieceGo, engine::PrimitiveShape::Box, glm::vec3(s.size.x * 0.8f, 0.1f, s.size.z / kPieces * 0.8f),
                glm::vec4(0.3f, 0.45f, 0.7f, 1.f));
            pieces.push_back(piece);
            // Hidden plates are still found by the destroyer, whose search includes inactive
            // children, so they count among its armour renderers.
            pieceGo->SetActive(false);
        }
    }
    // Order matters here, and the children above must already exist. The search fills the armour
    // list, SetRenderers fixes the body and empties its part list, and the last two calls collect
    // parts from those renderers. Moving SetRenderers after SetRigidbodies would lose the body
    // parts.
    destroyer->SetDependicies();
    destroyer->SetRenderers(body, {});
    destroyer->SetRigidbodies();
    destroyer->SetShieldRigidbodies();

    std::unique_ptr<BasicLevelObjectHandler> handler;
    if (shielded) {
        auto shield = std::make_unique<ShieldBasicLevelObjectHandler>();
        shield->SetRenderers(armour, pieces);
        handler = std::move(shield);
    } else {
        handler = std::make_unique<BasicLevelObjectHandler>();
    }
    handler->SetDestroyerController(destroyer);
    handler->SetParticles(glass, hit);
    s.levelObject->SetHandler(std::move(handler));
    // Starting values for a kind without a power row; a vehicle of length 4 gets 40.
    s.levelObject->SetPower(10.f * s.size.z);
    s.levelObject->SetIncome(10);
}

void BuildBoss(engine::World& world, Shell& s) {
    auto* bossParent = Child(world, *s.root, parts::BossParent, BodyCentre(s));
    // The bar floats 1.5 above the top, centred along the length.
    auto* bar = Child(world, *s.root, parts::HealthBar, glm::vec3(0.f, s.size.y + 1.5f, -s.size.z / 2.f));
    bar->AddComponent<engine::RectTransform>()->SetSizeDelta(glm::vec2(220.f, 36.f));
    auto* fillGo = Child(world, *bar, "Fill", glm::vec3(0.f));
    auto* fill = fillGo->AddComponent<engine::RectTransform>();
    fill->SetSizeDelta(glm::vec2(200.f, 28.f));
    fillGo->AddComponent<engine::Image>()->SetColor(glm::vec4(0.9f, 0.15f, 0.15f, 1.f));
    auto* textGo = Child(world, *bar, "HealthText", glm::vec3(0.f));
    textGo->AddComponent<engine::RectTransform>()->SetSizeDelta(glm::vec2(200.f, 36.f));
    auto* text = textGo->AddComponent<engine::Text>();
    text->SetText("100%");
    auto handler = std::make_unique<BossVehicleLevelObjectHandler>();
    handler->SetBossParent(&bossParent->transform());
    // The 200 equals the fill's width set above, so change both together.
    handler->SetHealthBar(bar, fill, text, 0.f, 200.f);
    handler->SetGlassParticle(AddParticle(world, *s.root, parts::GlassParticle, BodyCentre(s), glm::vec4(0.8f, 0.95f, 1.f, 1.f)));
    s.levelObject->SetHandler(std::move(handler));
    s.levelObject->SetPower(10000.f);
    s.levelObject->SetIncome(0);
}

void BuildWall(engine::World& world, Shell& s) {
    auto* bodyGo = Child(world, *s.root, parts::Body, BodyCentre(s));
    auto* body = AddShape<engine::MeshRenderer>(*bodyGo, engine::PrimitiveShape::Box, s.size, Rgb(0x4a4a4a));
    // No power label is set for the wall, so this text isn't tied to its power.
    body->label = "WALL";
    s.levelObject->SetHandler(std::make_unique<UnbreakableLevelObjectHandler>());
    s.levelObject->SetPower(UnbreakableLevelObjectHandler::WallPower);
}

// Chests, crates, cash and blocks: a body and the children their handlers look for.
void BuildReward(engine::World& world, Shell& s, Family family, ObjectType type) {
    // Grey remains for families without a colour of their own, such as Block.
    glm::vec4 colour = Rgb(0x95a5a6);
    if (family == Family::LevelEnd) colour = Rgb(0xf1c40f);
    if (family == Family::Crate) colour = Rgb(0xa0522d);
    if (family == Family::Cash) colour = Rgb(0x27ae60);
    auto* bodyGo = Child(world, *s.root, parts::Body, BodyCentre(s));
    auto* body = AddShape<engine::MeshRenderer>(*bodyGo, engine::PrimitiveShape::Box, s.size, colour);
    // No handler is set in this builder; these kinds get theirs from the factory maps that Build
    // reads afterwards.
    switch (family) {
        case Family::LevelEnd:
            body->label = "GOAL";
            AddParticle(world, *s.root, parts::ChestParticle, BodyCentre(s), Rgb(0xffe066));
            break;
        case Family::Crate: {
            auto* lid = Child(world, *s.root, parts::Lid, glm::vec3(0.f, s.size.y + 0.1f, -s.size.z / 2.f));
            AddShape<engine::MeshRenderer>(*lid, engine::PrimitiveShape::Box, glm::vec3(s.size.x, 0.2f, s.size.z),
                                           Rgb(0x8b4513));
            // The crate's body shows its power, whereas the goal and cash keep a fixed text.
            s.levelObject->SetPowerLabel(body);
            break;
        }
        case Family::Cash:
            body->label = "$" + std::to_string(LevelObjectRewardLevel(type));
            AddParticle(world, *s.root, parts::HitParticle, BodyCentre(s), Rgb(0x7dcea0));
            break;
        default:
            body->label = ObjectTypeName(type);
            s.levelObject->SetPowerLabel(body);
            break;
    }
    s.levelObject->SetPower(1.f);
}

engine::GameObject* Build(engine::World& world, engine::Transform* parent, ObjectType type, Family family) {
    // The footprint gives columns and length, and the family gives the height: a vehicle with
    // footprint 2 by 4 becomes 3.6 wide, 1.5 high and 4 long.
    const LevelObjectFootprint f = FootprintOf(type);
    const float width = ColumnsToWidth(f.columns);
    float height = 1.f;
    switch (family) {
        case Family::Vehicle:
        case Family::ShieldVehicle: height = VehicleHeight(f); break;
        case Family::Boss: height = 2.4f; break;
        case Family::Wall: height = 3.f; break;
        case Family::Cash: height = 0.4f; break;
        default: height = 1.f; break;
    }
    Shell s = MakeShell(world, parent, type, width, height, f.length);
    if (family == Family::Vehicle || family == Family::ShieldVehicle || family == Family::Boss)
        s.root->SetLayer(VehicleLayer);
    switch (family) {
        case Family::Vehicle: BuildVehicle(world, s, type, false); break;
        case Family::ShieldVehicle: BuildVehicle(world, s, type, true); break;
        case Family::Boss: BuildBoss(world, s); break;
        case Family::Wall: BuildWall(world, s); break;
        case Family::Booster: BuildBooster(world, *s.root, *s.levelObject, type, s.size); break;
        default: BuildReward(world, s, family, type); break;
    }
    // The kind's builder runs first and the override second, so the last one to return a handler
    // wins. A factory returning null leaves the handler set before it in place. Both run after the
    // family builder because they may need the children it made.
    auto built = KindBuilders().find(type);
    if (built != KindBuilders().end() && built->second)
        if (auto handler = built->second(*s.root, type)) s.levelObject->SetHandler(std::move(handler));
    auto it = Factories().find(type);
    if (it != Factories().end() && it->second)
        if (auto handler = it->second(*s.root, type)) s.levelObject->SetHandler(std::move(handler));
    return s.root;
}

void RegisterKind(ObjectType type, Family family) {
    // A kind is registered once, and later calls return here. A newly set factory isn't lost by
    // that, because Build looks it up each time.
    if (Registered()[type]) return;
    Registered()[type] = true;
    // Type and family are captured by value, since the lambda outlives this call.
    engine::Templates::Register(ObjectTypeName(type), [type, family](engine::World& world, engine::Transform* parent) {
        return Build(world, parent, type, family);
    });
}

}  // namespace

LevelObjectFootprint FootprintOf(ObjectType type) {
    // Static, so the pattern is compiled once rather than on each call.
    static const std::regex size(R"((\d+)x(\d+))");
    const std::string name = ObjectTypeName(type);
    std::smatch m;
    if (std::regex_search(name, m, size)) {
        const int a = std::stoi(m[1].str());
        const int b = std::stoi(m[2].str());
        // The smaller number is the columns and the larger the length, whichever comes first in
        // the name: "2x4" and "4x2" both give 2 columns and length 4.
        return {std::min(a, b), static_cast<float>(std::max(a, b))};
    }
    // Reached only when the name has no size in it.
    switch (type) {
        case ObjectType::BossVehicle: return {2, 8.f};
        case ObjectType::LevelEnd: return {1, 2.f};
        default: return {1, 1.f};
    }
}

int LevelObjectRewardLevel(ObjectType type) {
    const auto family = FamilyOf(type);
    if (family != Family::Crate && family != Family::Cash) return 0;
    const std::string name = ObjectTypeName(type);
    // Reads one digit, so a name ending in "03" gives 3, but a level of 10 would read as 0.
    return name.back() - '0';
}

bool HasLevelObjectTemplate(ObjectType type) {
    // Uses find, because operator[] would insert an entry for a kind that was merely asked about.
    auto it = Registered().find(type);
    return it != Registered().end() && it->second;
}

void RegisterLevelObjectTemplates() {
    engine::LayerMask::SetLayerName(VehicleLayer, "Vehicle");
    // Kinds without a family are passed over here; explosives and ice cubes are registered by
    // their own calls below.
    for (ObjectType type : AllObjectTypes())
        if (auto family = FamilyOf(type)) RegisterKind(type, *family);
    RegisterExplosiveTemplates();
    RegisterIceCubeTemplates();
}

void RegisterLevelObjectKind(ObjectType type, LevelObjectHandlerFactory build) {
    // Stored before registering, and replaced even if the kind already has a template; the next
    // build uses it.
    KindBuilders()[type] = std::move(build);
    RegisterKind(type, FamilyOf(type).value_or(Family::Block));
}

// One bit per layer, the form a layer mask takes, not the layer's index.
int VehicleLayerMask() { return 1 << VehicleLayer; }

void SetLevelObjectHandlerFactory(ObjectType type, LevelObjectHandlerFactory factory) {
    // An empty factory removes the override, so later builds fall back to the kind's builder or
    // the family's handler. The kind is registered in either case.
    if (factory)
        Factories()[type] = std::move(factory);
    else
        Factories().erase(type);
    RegisterKind(type, FamilyOf(type).value_or(Family::Block));
}

LevelObjectHandlerFactory GetLevelObjectHandlerFactory(ObjectType type) {
    auto it = Factories().find(type);
    // Returns a copy, empty when no override is set. Passing the result back to
    // SetLevelObjectHandlerFactory restores the earlier state, since an empty one erases the
    // entry.
    return it == Factories().end() ? LevelObjectHandlerFactory() : it->second;
}
