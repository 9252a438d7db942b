#pragma once
// Base of scene objects and components, and the weak handle that outlives them safely.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string n) {
        if (n == name_) return;
        std::string old = std::move(name_);
        name_ = std::move(n);
        OnRenamed(old);
    }
    int GetInstanceID() const { return id_; }
    // Shared with every Ref: expires when the object is really gone.
    std::weak_ptr<void> LifetimeToken() const { return life_; }
    // True from the Destroy call on (the object lives until the end of the frame).
    bool IsDestroying() const { return destroying_; }

    // Counts every change, in any world, to what is attached, active, enabled, tagged,
    // named, parented or on its way out (and each object or world made or gone): an answer
    // drawn from those alone (Camera::main, a find by name) holds while this count stays.
    static uint64_t activityChangeCount() { return activityChanges_; }
    static void NoteActivityChange() { ++activityChanges_; }

protected:
    // After a SetName that changed the name (a game object's world keeps a name index).
    virtual void OnRenamed(const std::string& /*oldName*/) {}

private:
    friend class World;
    friend class GameObject;
    // Beside the vtable pointer: a frame pass reads the flag of each component it calls.
    int id_;
    bool destroying_ = false;

protected:
    std::string name_;

private:
    std::shared_ptr<char> life_;
    inline static uint64_t activityChanges_ = 0;
};

// Weak handle: reads as null once its target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) {
        if (p) life_ = static_cast<const Object*>(p)->LifetimeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return p_ && !life_.expired() ? p_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { p_ = nullptr; life_.reset(); }

private:
    T* p_ = nullptr;
    std::weak_ptr<void> life_;
};

template <class T>
bool IsAlive(const T* p) { return p != nullptr && !p->IsDestroying(); }

}  // namespace engine
