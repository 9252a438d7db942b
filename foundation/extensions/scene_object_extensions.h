#pragma once
// Null tests and shortcuts on scene objects and transforms.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace SceneObjectExtensions {

template <class T>
bool IsNull(const T* p) { return p == nullptr; }
template <class T>
bool IsNotNull(const T* p) { return p != nullptr; }
// A handle also reads as null once its object is destroyed.
template <class T>
bool IsNull(const engine::Ref<T>& r) { return !r; }
template <class T>
bool IsNotNull(const engine::Ref<T>& r) { return static_cast<bool>(r); }

void SetActive(engine::Transform& transform, bool active);
glm::vec3 GetPosition(const engine::GameObject& go);
glm::quat GetRotation(const engine::GameObject& go);

}  // namespace SceneObjectExtensions
