#pragma once
// A box in world space (centre, rotation, size) with a copy of how it started, so a
// narrowed area can be put back. Board objects are clamped to it while dragged; cells use
// it, as an offset from the cell, for their hit test. Copied by value.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Transform;
}

class BoundsController {
public:
    BoundsController() = default;
    BoundsController(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& size);
    // Takes the transform's world position and rotation.
    BoundsController(const engine::Transform& transform, const glm::vec3& size);

    // Back to the centre, rotation and size it was made with.
    void Reset();

    // p moved into the box along the box's own axes.
    glm::vec3 ClampPositionInsideBounds(const glm::vec3& p) const;
    // The cells' hit test: on every axis whose controlArea component is above 0 the object
    // lies strictly inside the box centred on cellPosition + Center (z further -0.5).
    // Rotation plays no part; untested axes always pass.
    bool IsObjectInBound(const glm::vec3& controlArea, const glm::vec3& cellPosition,
                         const glm::vec3& objectPosition) const;
    // The same test for a box of this centre offset and size.
    static bool IsInArea(const glm::vec3& controlArea, const glm::vec3& center, const glm::vec3& size,
                         const glm::vec3& cellPosition, const glm::vec3& objectPosition);
    // The open box that test uses, on the tested axes (bit per axis): kept, it answers the
    // test for any object position with the same bits.
    struct Area {
        glm::vec3 low{0.f};
        glm::vec3 high{0.f};
        unsigned char tested = 0;
        bool Contains(const glm::vec3& p) const {
            for (int axis = 0; axis < 3; ++axis)
                if ((tested >> axis & 1u) && !(low[axis] < p[axis] && p[axis] < high[axis])) return false;
            return true;
        }
    };
    static Area AreaAt(const glm::vec3& controlArea, const glm::vec3& center, const glm::vec3& size,
                       const glm::vec3& cellPosition);

    glm::vec3 Center{0.f};
    glm::quat Rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 Size{0.f};

private:
    glm::vec3 _startCenter{0.f};
    glm::quat _startRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 _startSize{0.f};
};

inline BoundsController::Area BoundsController::AreaAt(const glm::vec3& controlArea, const glm::vec3& center,
                                                      const glm::vec3& size, const glm::vec3& cellPosition) {
    Area area;
    for (int axis = 0; axis < 3; ++axis) {
        if (controlArea[axis] <= 0.f) continue;
        area.tested = static_cast<unsigned char>(area.tested | 1u << axis);
        float centre = cellPosition[axis] + center[axis];
        // The cells' areas sit half a unit nearer the board's front than the cells.
        if (axis == 2) centre -= 0.5f;
        const float half = size[axis] * 0.5f;
        area.low[axis] = centre - half;
        area.high[axis] = centre + half;
    }
    return area;
}

inline bool BoundsController::IsInArea(const glm::vec3& controlArea, const glm::vec3& center, const glm::vec3& size,
                                       const glm::vec3& cellPosition, const glm::vec3& objectPosition) {
    return AreaAt(controlArea, center, size, cellPosition).Contains(objectPosition);
}

inline bool BoundsController::IsObjectInBound(const glm::vec3& controlArea, const glm::vec3& cellPosition,
                                              const glm::vec3& objectPosition) const {
    return IsInArea(controlArea, Center, Size, cellPosition, objectPosition);
}
