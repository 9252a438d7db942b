#pragma once
// Base of scene objects and components, and the weak handle that outlives them safely.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

// One generation per object slot, in one dense table for the process: a handle keeps its
// target's slot and generation and reads null once the slot's generation has moved on (the
// target is gone; a later object may have taken the slot). Written only where objects are made
// and freed, on the main thread; a handle's check reads one word of a small, hot table.
class Lifetimes {
public:
    static bool Holds(uint32_t slot, uint32_t generation) { return generations_[slot] == generation; }

private:
    friend class Object;
    static uint32_t Take();
    static void End(uint32_t slot);
    static uint32_t GenerationOf(uint32_t slot) { return generations_[slot]; }
    // The table's storage (it grows; handles read it through this pointer).
    inline static uint32_t* generations_ = nullptr;
};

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
    // What a Ref keeps: stops holding when the object is really gone.
    uint32_t lifeSlot() const { return lifeSlot_; }
    uint32_t lifeGeneration() const { return lifeGeneration_; }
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
    // Ends the object's life for its handles (they read null from here on); idempotent.
    void EndLife() {
        if (Lifetimes::Holds(lifeSlot_, lifeGeneration_)) Lifetimes::End(lifeSlot_);
    }

    // Beside the vtable pointer: a frame pass reads the flag of each component it calls, and
    // a handle made from the object reads its slot and generation.
    int id_;
    uint32_t lifeSlot_;
    uint32_t lifeGeneration_;
    bool destroying_ = false;

protected:
    std::string name_;

private:
    inline static uint64_t activityChanges_ = 0;
};

// Weak handle: reads as null once its target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) {
        if (!p) return;
        const Object* o = p;
        slot_ = o->lifeSlot();
        generation_ = o->lifeGeneration();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return p_ && Lifetimes::Holds(slot_, generation_) ? p_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { *this = Ref(); }

private:
    T* p_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

template <class T>
bool IsAlive(const T* p) { return p != nullptr && !p->IsDestroying(); }

}  // namespace engine
