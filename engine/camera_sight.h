#pragma once
// A camera's screen projections with its matrices, eye and screen kept while its pose stamp
// and settings stay: a board drop projects every released object through a camera that has
// not moved. The answers have the very bits the camera's own calls give.
//
//   engine::CameraSight& sight = engine::CameraSight::Shared();
//   glm::vec3 seen = sight.SeenOnFloor(*camera, world, floorY);
//
// Main thread only.
#include <cstdint>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/camera.h"
#include "engine/camera_projection.h"
#include "engine/object.h"
#include "engine/physics.h"

namespace engine {

class CameraSight {
public:
    static CameraSight& Shared();

    // camera.WorldToScreenPoint(world).
    glm::vec3 WorldToScreenPoint(const Camera& camera, const glm::vec3& world);
    // camera.ScreenPointToRay(screenPoint).
    Ray ScreenPointToRay(const Camera& camera, const glm::vec2& screenPoint);
    // Where the camera shows world on the floor y = floorHeight: its screen point cast back
    // as a press is and met with the floor; world itself when it lies behind the camera or
    // the cast misses the floor.
    glm::vec3 SeenOnFloor(const Camera& camera, const glm::vec3& world, float floorHeight);

private:
    void Keep(const Camera& camera);
    // The projections through what Keep kept.
    glm::vec3 ScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    Ray RayThrough(const glm::vec2& screenPoint) const;

    // The key: the camera (a new one at a gone one's address reads as another), its pose
    // stamp, and the settings and screen size the projections read, floats by their bits.
    Ref<const Camera> camera_;
    uint64_t poseStamp_ = 0;
    uint32_t fieldOfViewBits_ = 0;
    uint32_t nearBits_ = 0;
    uint32_t orthoSizeBits_ = 0;
    bool orthographic_ = false;
    int width_ = 0;
    int height_ = 0;
    // What they gave.
    camera_projection::Lens lens_;
    float near_ = 0.f;
    glm::mat4 view_{1.f};
    glm::mat4 toWorld_{1.f};
    glm::vec3 eye_{0.f};
    glm::vec3 forward_{0.f, 0.f, 1.f};
    // The floor plane for the height asked last, by its bits.
    Plane floor_;
    uint32_t floorBits_ = 0;
    bool floorKept_ = false;
};

}  // namespace engine
