#pragma once
// The camera's projection steps between camera space and viewport points, shared by the
// camera and by the sight that keeps its matrices, so that both give the same bits.
#include <cmath>
#include <cstdint>
#include <cstring>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/camera.h"

namespace engine::camera_projection {

// tan of half the vertical field of view, kept for the last angle: each projection asks it.
inline float HalfSlope(float fieldOfView) {
    thread_local uint32_t keptBits = 0;
    thread_local float kept = 0.f;
    thread_local bool has = false;
    uint32_t bits;
    std::memcpy(&bits, &fieldOfView, sizeof(bits));
    if (!has || bits != keptBits) {
        kept = std::tan(glm::radians(fieldOfView) * 0.5f);
        keptBits = bits;
        has = true;
    }
    return kept;
}

// What a projection needs besides the pose: halfSlope is unused when orthographic.
struct Lens {
    bool orthographic = false;
    float orthoSize = 5.f;
    float halfSlope = 0.f;
    float aspect = 1.f;
};

inline Lens LensOf(const Camera& camera) {
    Lens lens;
    lens.orthographic = camera.orthographic();
    lens.orthoSize = camera.orthographicSize();
    lens.halfSlope = lens.orthographic ? 0.f : HalfSlope(camera.fieldOfView());
    lens.aspect = camera.aspect();
    return lens;
}

// A camera-space point to its viewport point (z keeps the depth).
inline glm::vec3 ViewToViewport(const glm::vec3& p, const Lens& lens) {
    float halfH = lens.orthographic ? lens.orthoSize : p.z * lens.halfSlope;
    float halfW = halfH * lens.aspect;
    if (halfH == 0.f) return {0.5f, 0.5f, p.z};  // on the camera plane: no direction to project along
    return {0.5f + 0.5f * p.x / halfW, 0.5f + 0.5f * p.y / halfH, p.z};
}

// A viewport point at its depth to camera space.
inline glm::vec3 ViewportToView(const glm::vec3& viewport, const Lens& lens) {
    float depth = viewport.z;
    float halfH = lens.orthographic ? lens.orthoSize : depth * lens.halfSlope;
    float halfW = halfH * lens.aspect;
    return {(viewport.x * 2.f - 1.f) * halfW, (viewport.y * 2.f - 1.f) * halfH, depth};
}

}  // namespace engine::camera_projection
