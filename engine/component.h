#pragma once
// Behaviour attached to a scene object. Lifecycle, in order: Awake (on creation, or on
// first activation for inactive objects), OnEnable, Start (before the first Update),
// FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy; OnApplicationQuit at quit.
// Only components that override Update/FixedUpdate/LateUpdate are visited for them.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *go_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    // isActiveAndEnabled() and neither it nor its object being destroyed, read from the
    // component's own flags: a pass over many components reads one line of each.
    bool isLiveAndEnabled() const { return enabled_ && objectLive_ && !destroyingHere_ && !objectDestroying_; }
    // IsDestroying(), read beside the flags above.
    bool IsDestroyingHere() const { return destroyingHere_; }
    bool started() const { return started_; }
    bool awoken() const { return awoken_; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    RoutineHandle StartRoutine(Routine r);
    void StopRoutine(RoutineHandle h);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { noFixed_ = true; }
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;
    void DoAwake();
    void DoEnable();
    void DoDisable();

    GameObject* go_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool running_ = false;  // OnEnable delivered, OnDisable not yet
    bool noUpdate_ = false, noFixed_ = false, noLate_ = false;
    bool inStartList_ = false;
    // Its object is alive and active in the hierarchy: kept by the object at every change,
    // so a frame pass's check reads the component alone.
    bool objectLive_ = false;
    // Its own destroying flag and its object's, as the world sets them (it alone does), kept
    // beside the flags a check reads with them.
    bool destroyingHere_ = false;
    bool objectDestroying_ = false;
    // A routine was ever started for it: a disable of one that never ran any (most) has no
    // routines to stop.
    bool hadRoutine_ = false;
};

}  // namespace engine

#include "engine/game_object.h"

namespace engine {
template <class T> T* Component::GetComponent() const { return go_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return go_->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent() const { return go_->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return go_->GetComponentsInChildren<T>(inc);
}
}  // namespace engine
