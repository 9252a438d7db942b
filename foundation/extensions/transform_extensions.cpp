/*
 * Changes one component of a transform's position, local position, local Euler angles or local
 * scale and passes the other two back as read. Each public function only names an axis and a
 * getter and setter pair; Replace does the work.
 */
#include "foundation/extensions/transform_extensions.h"

namespace TransformExtensions {

namespace {
// Axis 1 with value 5 turns (1, 2, 3) into (1, 5, 3). The axis must be 0, 1 or 2, and get and set
// must address the same property, or the two untouched components would be overwritten with values
// from another one.
template <class Get, class Set>
void Replace(engine::Transform& t, int axis, float value, Get get, Set set) {
    glm::vec3 v = (t.*get)();
    v[axis] = value;
    (t.*set)(v);
}
}  // namespace

using T = engine::Transform;

void SetPositionX(T& t, float x) { Replace(t, 0, x, &T::position, &T::SetPosition); }
void SetPositionY(T& t, float y) { Replace(t, 1, y, &T::position, &T::SetPosition); }
void SetPositionZ(T& t, float z) { Replace(t, 2, z, &T::position, &T::SetPosition); }
void SetLocalPositionX(T& t, float x) { Replace(t, 0, x, &T::localPosition, &T::SetLocalPosition); }
void SetLocalPositionY(T& t, float y) { Replace(t, 1, y, &T::localPosition, &T::SetLocalPosition); }
void SetLocalPositionZ(T& t, float z) { Replace(t, 2, z, &T::localPosition, &T::SetLocalPosition); }
void SetLocalEulerX(T& t, float x) { Replace(t, 0, x, &T::localEulerAngles, &T::SetLocalEulerAngles); }
void SetLocalEulerY(T& t, float y) { Replace(t, 1, y, &T::localEulerAngles, &T::SetLocalEulerAngles); }
void SetLocalEulerZ(T& t, float z) { Replace(t, 2, z, &T::localEulerAngles, &T::SetLocalEulerAngles); }
void SetLocalScaleX(T& t, float x) { Replace(t, 0, x, &T::localScale, &T::SetLocalScale); }
void SetLocalScaleY(T& t, float y) { Replace(t, 1, y, &T::localScale, &T::SetLocalScale); }
void SetLocalScaleZ(T& t, float z) { Replace(t, 2, z, &T::localScale, &T::SetLocalScale); }

}  // namespace TransformExtensions
