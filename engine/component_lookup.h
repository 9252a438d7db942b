#pragma once
// GetComponent, GetComponentInParent and GetComponentInChildren answered from the world's
// component registry instead of casting the object's components one by one: for the lookups
// made every frame or on every object a pool hands out.
//
//   if (auto* canvas = engine::FirstComponentOn<engine::Canvas>(go)) ...
//
// Same answers: the first component that is a T in attach order, the nearest object first
// (for children: the object, then each child's subtree in sibling order).
#include "engine/game_object.h"
#include "engine/world.h"

namespace engine {

template <class T> T* FirstComponentOn(const GameObject& go) {
    T* found = nullptr;
    go.world().ForEachComponentOn<T>(go, [&](T* t) {
        found = t;
        return false;
    });
    return found;
}

template <class T> T* FirstComponentInParent(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (T* found = FirstComponentOn<T>(t->gameObject())) return found;
    return nullptr;
}

template <class T> T* FirstComponentInChildren(const GameObject& go, bool includeInactive = false) {
    if (!includeInactive && !go.activeInHierarchy()) return nullptr;
    if (T* found = FirstComponentOn<T>(go)) return found;
    for (const Transform* child : go.transform().children())
        if (T* found = FirstComponentInChildren<T>(child->gameObject(), includeInactive)) return found;
    return nullptr;
}

}  // namespace engine
