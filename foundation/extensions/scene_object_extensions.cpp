/*
 * Forwards each call to the object's GameObject or Transform, so callers holding one need not
 * reach for the other.
 */
#include "foundation/extensions/scene_object_extensions.h"

namespace SceneObjectExtensions {

void SetActive(engine::Transform& transform, bool active) { transform.gameObject().SetActive(active); }

glm::vec3 GetPosition(const engine::GameObject& go) { return go.transform().position(); }

glm::quat GetRotation(const engine::GameObject& go) { return go.transform().rotation(); }

}  // namespace SceneObjectExtensions
