#include "merge_board/bounds_controller.h"

#include <algorithm>

#include "engine/transform.h"

BoundsController::BoundsController(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& size)
    : Center(center), Rotation(rotation), Size(size), _startCenter(center), _startRotation(rotation), _startSize(size) {}

BoundsController::BoundsController(const engine::Transform& transform, const glm::vec3& size)
    : BoundsController(transform.position(), transform.rotation(), size) {}

void BoundsController::Reset() {
    Center = _startCenter;
    Rotation = _startRotation;
    Size = _startSize;
}

glm::vec3 BoundsController::ClampPositionInsideBounds(const glm::vec3& p) const {
    glm::vec3 local = glm::inverse(Rotation) * (p - Center);
    const glm::vec3 half = Size * 0.5f;
    for (int i = 0; i < 3; ++i) local[i] = std::clamp(local[i], -half[i], half[i]);
    return Center + Rotation * local;
}

bool BoundsController::IsObjectInBound(const glm::vec3& controlArea, const glm::vec3& cellPosition,
                                       const glm::vec3& objectPosition) const {
    for (int axis = 0; axis < 3; ++axis) {
        if (controlArea[axis] <= 0.f) continue;
        float centre = cellPosition[axis] + Center[axis];
        // The cells' areas sit half a unit nearer the board's front than the cells.
        if (axis == 2) centre -= 0.5f;
        const float half = Size[axis] * 0.5f;
        if (!(centre - half < objectPosition[axis] && objectPosition[axis] < centre + half)) return false;
    }
    return true;
}
