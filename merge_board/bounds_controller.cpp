/*
 * Builds a turned box from plain values or a transform, keeps its starting state and clamps points
 * into it.
 */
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
    // In the box's own axes each one clamps alone: at size 10 a local 9 becomes 5, and size 0 pins
    // the axis to the centre. Size must not be negative.
    glm::vec3 local = glm::inverse(Rotation) * (p - Center);
    const glm::vec3 half = Size * 0.5f;
    for (int i = 0; i < 3; ++i) local[i] = std::clamp(local[i], -half[i], half[i]);
    return Center + Rotation * local;
}

