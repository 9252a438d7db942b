#pragma once
// The world's components by queried type, so a find by type reads a short list instead of
// casting every component of the world. A type's list is built by one scan the first time
// it is asked for, then kept up to date as components come and go. Lists are in world
// order: objects in creation order, then each object's components in attach order.
// Because a query type may be a base or an interface, membership is decided by one cast
// per (concrete type, query type) pair, remembered; queries themselves cast nothing.
#include <cstddef>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;

class ComponentRegistry {
public:
    struct Entry {
        Component* component;
        void* as;  // the component as the list's query type
        int objectId;
    };

    // Every component of objects that is a T, in world order; dead and inactive objects
    // included (the caller filters). Valid until the next add or remove.
    template <class T>
    const std::vector<Entry>& Of(const std::vector<std::unique_ptr<GameObject>>& objects) {
        const size_t slot = SlotOf<T>();
        if (slot < bySlot_.size() && bySlot_[slot]) return bySlot_[slot]->entries;
        return Build(slot, &CastTo<T>, objects);
    }

    // A component just attached to its object (the newest there).
    void Add(Component* c);
    // A component taken off its object.
    void Remove(Component* c);
    // A component of an object about to be dropped: its lists are swept by the next Sweep.
    void MarkGone(Component* c);
    // Drops the entries gone says so of, in the lists MarkGone touched.
    template <class Pred> void Sweep(Pred gone) {
        for (auto* list : dirty_) {
            std::erase_if(list->entries, [&](const Entry& e) { return gone(e.component); });
            list->dirty = false;
        }
        dirty_.clear();
    }

private:
    using Caster = void* (*)(Component*);
    struct List {
        Caster cast;
        std::vector<Entry> entries;
        bool dirty = false;
    };
    // The lists a concrete type belongs to; checked against lists created so far.
    struct Membership {
        size_t checked = 0;
        std::vector<List*> lists;
    };

    template <class T> static void* CastTo(Component* c) { return dynamic_cast<T*>(c); }
    template <class T> static size_t SlotOf() {
        static const size_t slot = NextSlot();
        return slot;
    }
    static size_t NextSlot();

    const std::vector<Entry>& Build(size_t slot, Caster cast, const std::vector<std::unique_ptr<GameObject>>& objects);
    Membership& MembershipOf(Component* c);

    std::vector<std::unique_ptr<List>> bySlot_;
    std::vector<List*> created_;
    std::vector<List*> dirty_;
    std::unordered_map<const std::type_info*, Membership> memberships_;
};

}  // namespace engine
