#pragma once
// The scene world and its frame loop. One World is current at a time; game code reaches
// it through World::Current(). A frame, in order:
//   1 input  2 fixed steps  3 Start then Update  4 routines  5 tweens
//   6 LateUpdate, end-of-frame routines  7 destroys, scene load, main-thread queue, prefs commit
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/main_thread_queue.h"
#include "engine/routine.h"
#include "engine/time.h"

namespace engine {

class World;

// A per-world service with hooks into the frame (tweens, physics, input, prefs ...).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput() {}
    virtual void OnFixedStep() {}
    virtual void OnTweens() {}
    virtual void OnEndOfFrame() {}
    virtual void OnQuit() {}
};

using TemplateBuilder = std::function<GameObject*(World&, Transform* parent)>;
using SceneBuilder = std::function<void(World&)>;

// Registered object templates by name.
class Templates {
public:
    static void Register(const std::string& name, TemplateBuilder build);
    static bool Has(const std::string& name);
    static const TemplateBuilder* Find(const std::string& name);
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    // Objects
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Builds a registered template under parent, then wakes what it built.
    GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);
    // A new copy of an instantiated object, built from its template.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    void Destroy(Object* o, float delaySeconds = 0.f);
    void DontDestroyOnLoad(GameObject* go);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    size_t objectCount() const { return objects_.size(); }

    // Finds by type read the registry's list of that type, in object creation order.
    template <class T> T* FindFirstObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObjectOfType<T>([&](T* t) { found = t; return false; }, includeInactive);
        return found;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObjectOfType<T>([&](T* t) { out.push_back(t); return true; }, includeInactive);
        return out;
    }
    // FindObjectsOfType without the vector; visit returns false to stop. It must not add or
    // remove components of T.
    template <class T, class Visit> void ForEachObjectOfType(Visit&& visit, bool includeInactive = false) const {
        const auto& list = registry_.Of<T>(objects_);
        for (size_t i = 0; i < list.size(); ++i) {
            const GameObject* o = list[i].component->go_;
            if (o->dead_ || o->IsDestroying()) continue;
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (!visit(static_cast<T*>(list[i].as))) return;
        }
    }
    // go's components that are a T, in attach order, as GetComponents<T> lists them but
    // read from the registry instead of cast one by one; visit returns false to stop. For
    // lookups made every frame up a hierarchy. It must not add or remove components of T.
    template <class T, class Visit> void ForEachComponentOn(const GameObject& go, Visit&& visit) const {
        const auto& list = registry_.Of<T>(objects_);
        const int id = go.GetInstanceID();
        auto at = std::lower_bound(list.begin(), list.end(), id,
                                   [](const ComponentRegistry::Entry& e, int i) { return e.objectId < i; });
        for (size_t i = size_t(at - list.begin()); i < list.size() && list[i].objectId == id; ++i)
            if (!visit(static_cast<T*>(list[i].as))) return;
    }
    // The first alive object of that name in creation order, read from the name index.
    GameObject* FindByName(std::string_view name, bool includeInactive = false) const;

    // Scenes by build index; loading is deferred to the end of the frame.
    void RegisterScene(int buildIndex, SceneBuilder build);
    void LoadScene(int buildIndex);
    void LoadSceneNow(int buildIndex);
    int activeScene() const { return activeScene_; }
    int sceneLoadCount() const { return sceneLoads_; }

    // Frame loop
    void Step(float deltaSeconds);
    void StepFrames(int n, float deltaSeconds = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) Step(deltaSeconds);
    }
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    bool inEndOfFrame() const { return inEndOfFrame_; }

    // Calls OnApplicationQuit everywhere and lets systems save.
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    RoutineScheduler& routines() { return routines_; }
    MainThreadQueue& mainThreadQueue() { return *queue_; }
    std::shared_ptr<MainThreadQueue> mainThreadQueuePtr() { return queue_; }

    // Every random source of the game draws from this generator.
    std::mt19937& random() { return rng_; }
    void Seed(uint32_t s) { rng_.seed(s); }

    // Systems sit in a flat array at a slot handed out once per type: a lookup is an index,
    // not a search keyed by type names (every tween, physics query and session read asks).
    template <class S> S& Get() {
        const size_t slot = SystemSlot<S>();
        if (slot < systemSlots_.size() && systemSlots_[slot]) return *static_cast<S*>(systemSlots_[slot]);
        auto sys = std::make_unique<S>(*this);
        S* raw = sys.get();
        if (systemSlots_.size() <= slot) systemSlots_.resize(slot + 1, nullptr);
        systemSlots_[slot] = raw;
        systems_.push_back(std::move(sys));
        return *raw;
    }
    template <class S> S* TryGet() {
        const size_t slot = SystemSlot<S>();
        return slot < systemSlots_.size() ? static_cast<S*>(systemSlots_[slot]) : nullptr;
    }

    bool wakeSuspended() const { return wakeSuspend_ > 0; }

private:
    friend class GameObject;
    friend class Component;

    void RegisterComponent(Component* c);
    void WakeTree(GameObject* root);
    void DestroyNow(Object* o);
    void DestroyGameObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void FlushDestroyed();
    void RunDeferredDestroys();
    void DoLoadScene(int index);
    void NoteRenamed(GameObject* go, const std::string& oldName);
    void IndexName(GameObject* go);
    void UnindexName(GameObject* go, const std::string& name);

    TimeState time_;
    double fixedAccumulator_ = 0;
    bool inEndOfFrame_ = false;
    bool quitRequested_ = false;
    bool quitDone_ = false;
    int wakeSuspend_ = 0;

    // Objects by name, each list in creation order: a find by name (asked every frame by
    // players and tools) reads one short list instead of comparing every object's name.
    // Declared first, so it outlives the objects' teardown.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> byName_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    mutable ComponentRegistry registry_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    bool hasDead_ = false;

    std::vector<Component*> startList_;
    std::vector<Component*> updateList_, fixedList_, lateList_;

    struct PendingDestroy {
        Ref<Object> target;
        double at;
    };
    std::vector<PendingDestroy> timedDestroys_;
    std::vector<Ref<Object>> pendingDestroys_;

    std::map<int, SceneBuilder> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    int sceneLoads_ = 0;

    RoutineScheduler routines_;
    std::shared_ptr<MainThreadQueue> queue_;
    std::mt19937 rng_{12345u};

    template <class S> static size_t SystemSlot() {
        static const size_t slot = NextSystemSlot();
        return slot;
    }
    static size_t NextSystemSlot();

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    // By SystemSlot; null where the type has no system in this world.
    std::vector<EngineSystem*> systemSlots_;

};

}  // namespace engine
