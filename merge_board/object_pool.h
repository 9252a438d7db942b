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
// the first six requests always make new ones. Those copies can be built ahead (Prepare),
// while a scene loads, so a busy frame only wakes them. Main thread only.
#include <algorithm>
#include <deque>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/type_verdicts.h"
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

    // Builds up to count of the new copies the next requests will be handed, before they
    // come: they wait unwoken under an inactive holder, and a request that would make a copy
    // wakes the oldest instead, placed as a new one. Never more than the pool makes before
    // it hands idle copies out again.
    void Prepare(int count) {
        engine::World* world = engine::World::CurrentOrNull();
        if (!world) return;
        DropDeadPrepared();
        count = std::min(count, _thresholdToAddPool + 1 - _freeObjectCount - static_cast<int>(_prepared.size()));
        for (int i = 0; i < count; ++i) {
            if (!_holder) {
                _holder = engine::Ref<engine::GameObject>(world->CreateGameObject("Prepared " + _serializable.Template));
                _holder->SetActive(false);
            }
            engine::GameObject* go = world->Instantiate(_serializable.Template, &_holder->transform());
            if (!go) return;
            _prepared.push_back(engine::Ref<engine::GameObject>(go));
        }
    }
    // Copies built ahead and not handed out yet.
    size_t preparedCount() const { return _prepared.size(); }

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
        engine::GameObject* go = TakePrepared();
        if (!go) go = world->Instantiate(_serializable.Template, Parent());
        if (!go) return nullptr;
        go->transform().SetPosition(glm::vec3(0.f));
        go->transform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        T* component = FirstOn(*go);
        if (!component) component = go->template GetComponentInChildren<T>(true);
        if (!component) engine::Log::Error("ObjectPool: template " + _serializable.Template + " has no pooled component");
        return component;
    }

    // GetComponent<T>'s answer, each component's type verdict remembered: a copy's root
    // holds many components, and a failed cast searches each one's class tree.
    static T* FirstOn(const engine::GameObject& go) {
        for (const auto& c : go.components())
            if (engine::IsA<T>(c.get())) return static_cast<T*>(c.get());
        return nullptr;
    }

    // The oldest copy built ahead, moved where a new one is built: that wakes it.
    engine::GameObject* TakePrepared() {
        DropDeadPrepared();
        if (_prepared.empty()) return nullptr;
        engine::GameObject* go = _prepared.front().get();
        _prepared.pop_front();
        go->transform().SetParent(Parent(), false);
        return go;
    }

    void DropDeadPrepared() {
        std::erase_if(_prepared, [](const engine::Ref<engine::GameObject>& r) { return !r || r->IsDestroying(); });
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
    std::deque<engine::Ref<engine::GameObject>> _prepared;
    engine::Ref<engine::GameObject> _holder;
    int _thresholdToAddPool = 5;
    PoolSerializable _serializable;
    engine::Ref<engine::GameObject> _parent;
    int _freeObjectCount = 0;
};
