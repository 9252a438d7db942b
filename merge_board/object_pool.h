#pragma once
// A pool of copies of one template (board objects, level objects). Copies are never
// destroyed by the pool: they move between the scene (active) and the pool (inactive).
//
//   ObjectPool<HookObject> pool({"GridObject_Hook_1", 0}, nullptr);
//   HookObject* hook = pool.GetObject();
//   ...
//   pool.AddObjectToPoolFromOutside(hook);
//
// An idle copy is handed out again only once the pool has made more than five copies, so
// the first six requests always make new ones. Main thread only.
#include <algorithm>
#include <deque>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/world.h"

// How a pool is set up.
struct PoolSerializable {
    // Name of the registered template (engine::Templates) the copies are built from.
    std::string Template;
    // Copies made up front, inactive.
    int WarmUp = 0;
};

template <class T>
class ObjectPool {
public:
    ObjectPool(PoolSerializable serializable, engine::Transform* parent)
        : _serializable(std::move(serializable)), _parent(parent ? &parent->gameObject() : nullptr) {
        for (int i = 0; i < _serializable.WarmUp; ++i) {
            ++_freeObjectCount;
            if (T* copy = SpawnObject()) AddObjectToPool(copy);
        }
    }

    // A copy of the template, active; null (logged) when the template cannot be built.
    T* GetObject() {
        bool spawned = false;
        return GetObject(spawned);
    }

    // spawned: whether a new copy was made for this request.
    T* GetObject(bool& spawned) {
        DropDeadEntries();
        if (!IsPoolEmpty() && IsThereEnoughObjectToCountPool()) {
            spawned = false;
            return GetObjectFromPool();
        }
        spawned = true;
        ++_freeObjectCount;
        return SpawnObject();
    }

    // Takes a copy back and deactivates it. A copy already waiting in the pool is not
    // listed again: one copy must never be handed out to two callers.
    void AddObjectToPoolFromOutside(T* obj) {
        if (!obj) return;
        for (const auto& ref : _pool) {
            if (ref.get() == obj) {
                engine::Log::Warning("ObjectPool: " + _serializable.Template + " copy returned twice; kept once");
                obj->gameObject().SetActive(false);
                return;
            }
        }
        AddObjectToPool(obj);
    }

    // The idle copies, oldest first.
    const std::deque<engine::Ref<T>>& Pool() const { return _pool; }
    engine::Transform* Parent() const { return _parent ? &_parent->transform() : nullptr; }
    // Copies this pool has made so far; it never goes down.
    int freeObjectCount() const { return _freeObjectCount; }
    const PoolSerializable& serializable() const { return _serializable; }

private:
    T* SpawnObject() {
        engine::World* world = engine::World::CurrentOrNull();
        if (!world) return nullptr;
        engine::GameObject* go = world->Instantiate(_serializable.Template, Parent());
        if (!go) return nullptr;
        go->transform().SetPosition(glm::vec3(0.f));
        go->transform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        T* component = go->GetComponent<T>();
        if (!component) component = go->template GetComponentInChildren<T>(true);
        if (!component) engine::Log::Error("ObjectPool: template " + _serializable.Template + " has no pooled component");
        return component;
    }

    T* GetObjectFromPool() {
        T* obj = _pool.front().get();
        _pool.pop_front();
        obj->gameObject().SetActive(true);
        return obj;
    }

    // More than _thresholdToAddPool copies made.
    bool IsThereEnoughObjectToCountPool() const { return _freeObjectCount > _thresholdToAddPool; }
    bool IsPoolEmpty() const { return _pool.empty(); }

    void AddObjectToPool(T* obj) {
        obj->gameObject().SetActive(false);
        _pool.push_back(engine::Ref<T>(obj));
    }

    // A copy destroyed by someone else while it waited is forgotten.
    void DropDeadEntries() {
        _pool.erase(std::remove_if(_pool.begin(), _pool.end(),
                                   [](const engine::Ref<T>& r) { return !r || r->IsDestroying() || r->gameObject().IsDestroying(); }),
                    _pool.end());
    }

    std::deque<engine::Ref<T>> _pool;
    int _thresholdToAddPool = 5;
    PoolSerializable _serializable;
    engine::Ref<engine::GameObject> _parent;
    int _freeObjectCount = 0;
};
