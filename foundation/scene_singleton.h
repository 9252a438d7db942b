#pragma once
// A scene component with one instance per type, found on first use:
//   class RoutineManager : public SceneSingleton<RoutineManager> { ... };
//   RoutineManager::Instance()->CreateRoutine(...);
// The cache is a weak handle, so after a scene reload the new scene's object is found
// again instead of handing out the destroyed one.
#include <string>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "foundation/type_name.h"

template <class T>
class SceneSingleton : public engine::Component {
public:
    // The cached instance, or the first active one in the current world; null (after an
    // error line) when the scene has none.
    static T* Instance() {
        T* cached = Cache().get();
        engine::World* world = engine::World::CurrentOrNull();
        if (Usable(cached, world)) return cached;
        Cache().reset();
        T* found = world ? world->FindFirstObjectOfType<T>() : nullptr;
        if (!found) {
            engine::Log::Error("An instance of " + TypeName<T>() + " is needed in the scene, but there is none.");
            return nullptr;
        }
        Cache() = engine::Ref<T>(found);
        return found;
    }

    static void ResetInstanceField() { Cache().reset(); }

protected:
    SceneSingleton() = default;

private:
    static engine::Ref<T>& Cache() {
        static engine::Ref<T> cache;
        return cache;
    }
    // An object that is being destroyed belongs to a scene that is going away.
    static bool Usable(const T* c, const engine::World* world) {
        return c && world && !c->IsDestroying() && !c->gameObject().IsDestroying() && &c->gameObject().world() == world;
    }
};
