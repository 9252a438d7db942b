#pragma once
// The parts and handlers of the lane's boosters and puzzle objects (disco ball, laser,
// helicopter, supersonic, tip upgrader, puzzle wall and the puzzle button, which is the
// PuzzleDoor kind), put on the shell the level-object templates make: a root with its
// LevelObject, box collider and tip pivot.
#include <glm/vec3.hpp>

#include "level_play/objects/object_type.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
class LevelObject;

// Whether the kind is one of these.
bool IsBoosterKind(ObjectType type);

// Adds the kind's parts under root and gives levelObject its handler; size is the shell's.
void BuildBooster(engine::World& world, engine::GameObject& root, LevelObject& levelObject, ObjectType type,
                  const glm::vec3& size);

// Names of the parts, for the handlers' tests and tools.
namespace booster_parts {
inline constexpr const char* Body = "Body";
inline constexpr const char* DiscoBallModel = "DiscoBallModel";
inline constexpr const char* DiscoBeam = "DiscoBeam";
inline constexpr const char* LaserGun = "LaserGun";
inline constexpr const char* LaserBeam = "LaserBeam";
inline constexpr const char* MiniCopterModel = "MiniCopterModel";
inline constexpr const char* MiniCopter = "MiniCopter";  // + index
inline constexpr const char* SonicButton = "SonicButton";
inline constexpr const char* ShockRamp = "ShockRamp";  // + index
inline constexpr const char* TipUpgraderModel = "TipUpgraderModel";
inline constexpr const char* TipUpgradeParticle = "TipUpgradeParticle";
inline constexpr const char* ButtonCap = "ButtonCap";
inline constexpr const char* RayPivot = "RayPivot";
}  // namespace booster_parts
