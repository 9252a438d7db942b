#pragma once
// The scene-object template of every level-object kind that has behaviour, registered under
// the kind's member name ("Van_2x1"): collider, body renderer with a power label, loose parts
// for the break, armour for shielded kinds, the boss's health bar.
//
// Chest, crate and cash templates carry no behaviour of their own: their handler comes from
// the factory set for the kind, so the throw code attaches its handlers with
//   SetLevelObjectHandlerFactory(ObjectType::LevelEnd, [](engine::GameObject& root, ObjectType) {
//       return std::make_unique<LevelEndObjectHandler>(...);
//   });
// before the lane is built. A kind without a factory falls back to the debug handler.
#include <functional>
#include <memory>

#include "level_play/objects/i_level_object_handler.h"
#include "level_play/objects/object_type.h"

namespace engine {
class GameObject;
}

// Builds the handler of one new object of a kind; root is the object's scene object with
// its children already in place (see the child names below).
using LevelObjectHandlerFactory = std::function<std::unique_ptr<ILevelObjectHandler>(engine::GameObject& root, ObjectType type)>;

// Registers the templates once; later calls do nothing.
void RegisterLevelObjectTemplates();

// Objects of that kind built from now on get the factory's handler instead of the built-in
// one. A kind that has no template yet gets a plain block template. An empty factory
// restores the built-in handler.
void SetLevelObjectHandlerFactory(ObjectType type, LevelObjectHandlerFactory factory);
// The factory set for the kind, or an empty one.
LevelObjectHandlerFactory GetLevelObjectHandlerFactory(ObjectType type);

// Where an object stands in the lane: columns wide (columns are 2 units apart in x) and
// units long along the lane, away from the board (−z) from the object's position.
struct LevelObjectFootprint {
    int columns = 1;
    float length = 1.f;
};
// From the "WxL" in the kind's name ("prfb_1x4_..." and "Van_2x1" alike: the smaller
// number is the width); kinds without a size get one that fits what they are.
LevelObjectFootprint FootprintOf(ObjectType type);

// The level of the board chest or cash object a crate or money kind becomes (the "_0N" of
// its name), else 0.
int LevelObjectRewardLevel(ObjectType type);

// Whether the kind has a template registered by RegisterLevelObjectTemplates.
bool HasLevelObjectTemplate(ObjectType type);

// A kind whose template parts and behaviour live in files of their own (the explosives, the
// ice cube): build adds its parts under root (the shell: LevelObject of the kind, box
// collider, pivot and a labelled body) and returns its handler. A factory set for the kind
// still overrides the handler.
void RegisterLevelObjectKind(ObjectType type, LevelObjectHandlerFactory build);

// The physics layer named "Vehicle": vehicles and the objects that area effects reach
// (explosives, ice blocks) stand on it; chests, crates, cash, walls and the prizes inside
// ice blocks do not.
inline constexpr int VehicleLayer = 8;
int VehicleLayerMask();

// Names of children the templates carry, for the handlers that look them up.
namespace level_object_parts {
inline constexpr const char* Body = "Body";                   // MeshRenderer (skinned for vehicles)
inline constexpr const char* Pivot = "Pivot";                 // tip connection point, front centre
inline constexpr const char* GlassParticle = "GlassParticle";  // vehicles
inline constexpr const char* HitParticle = "HitParticle";     // vehicles and cash
inline constexpr const char* Lid = "Lid";                     // crates: the lid punched open
inline constexpr const char* ChestParticle = "ChestParticle";  // level end: the milestone effect
inline constexpr const char* BossParent = "BossParent";       // boss: where the model goes
inline constexpr const char* HealthBar = "HealthBar";         // boss
}  // namespace level_object_parts
