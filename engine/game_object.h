#pragma once
// A named scene object: active flag, layer, transform and components.
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/transform.h"

namespace engine {

class Component;
class World;

class GameObject : public Object {
public:
    GameObject(World* world, std::string name);
    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) {
        tag_ = std::move(t);
        NoteActivityChange();
    }
    bool persistent() const { return persistent_; }

    template <class T, class... A> T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : transform_.children())
            if (auto* t = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    template <class T> void CollectInChildren(std::vector<T*>& out, bool inc) const {
        if (!inc && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* ch : transform_.children()) ch->gameObject().CollectInChildren<T>(out, inc);
    }
    void Attach(std::unique_ptr<Component> c);
    void OnRenamed(const std::string& oldName) override;
    // Delivers Awake/OnEnable or OnDisable to the subtree after an activity change.
    void OnHierarchyActiveMaybeChanged(bool wasActive);
    // Works activeInHierarchy_ out again from the parent's and passes a change down; a
    // subtree whose root keeps its value keeps all of it.
    void RefreshActiveInHierarchy();
    void PropagateActivation(bool nowActive);

    World* world_;
    // What a walk of the tree reads of each object (its components, its flags, and at the
    // head of the transform its parent and children) lies together, ahead of the poses.
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool persistent_ = false;
    bool dead_ = false;
    // Kept true to the chain of activeSelf_ above and at this object by every switch and
    // re-parenting (RefreshActiveInHierarchy), so a read touches only this object.
    bool activeInHierarchy_ = true;
    Transform transform_;
    std::string tag_ = "Untagged";
};

}  // namespace engine
