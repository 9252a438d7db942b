#pragma once
// Axis-aligned box in world space, shared by colliders and renderers.
#include <glm/glm.hpp>

namespace engine {

struct Bounds {
    glm::vec3 center{0.f};
    glm::vec3 extents{0.f};  // half the size

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.f; }
    bool Contains(const glm::vec3& p) const;
    bool Intersects(const Bounds& o) const;
    static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    static Bounds FromCenterSize(const glm::vec3& c, const glm::vec3& size) { return {c, size * 0.5f}; }
};

}  // namespace engine
