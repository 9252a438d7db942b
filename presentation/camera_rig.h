#pragma once
// The scene's camera rig: the main virtual camera, which follows the camera manager's
// target from behind and above, looking up the lane. The main camera's brain puts the
// camera on it. Framed like a phone: with the target on the board's start anchor (which
// the board keeps 3 units ahead of its near edge), the board's near edge sits a hint
// banner's height above the buy and throw buttons and the lane runs up the screen from
// the board's far edge.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

namespace engine {
class World;
}  // namespace engine
class CameraManager;
class VirtualCameraController;

namespace CameraRig {
// From the target to the camera, world units.
inline constexpr glm::vec3 FollowOffset{0.f, 14.75f, -13.5f};
// Degrees the view looks down from the horizontal.
inline constexpr float Pitch = 38.f;
inline constexpr float FieldOfView = 60.f;

VirtualCameraController* Build(engine::World& world, CameraManager& manager);
}  // namespace CameraRig
