#pragma once
// Replace one component of a transform's position, Euler angles or scale.
#include "engine/transform.h"

namespace TransformExtensions {

void SetPositionX(engine::Transform& t, float x);
void SetPositionY(engine::Transform& t, float y);
void SetPositionZ(engine::Transform& t, float z);
void SetLocalPositionX(engine::Transform& t, float x);
void SetLocalPositionY(engine::Transform& t, float y);
void SetLocalPositionZ(engine::Transform& t, float z);
// The other two angles are read back as the transform reports them (0..360).
void SetLocalEulerX(engine::Transform& t, float x);
void SetLocalEulerY(engine::Transform& t, float y);
void SetLocalEulerZ(engine::Transform& t, float z);
void SetLocalScaleX(engine::Transform& t, float x);
void SetLocalScaleY(engine::Transform& t, float y);
void SetLocalScaleZ(engine::Transform& t, float z);

}  // namespace TransformExtensions
