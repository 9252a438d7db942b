/*
 * Keeps one list of components per queried type in step with a world whose components come and go.
 * Build fills a list by a single scan; after that Add and Remove edit it in place, and MarkGone
 * flags it so that one Sweep can drop many entries together. Add, Remove and MarkGone find their
 * lists through MembershipOf, which settles each concrete type against the created lists as they
 * appear.
 */
#include "engine/component_registry.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <typeinfo>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/type_verdicts.h"

namespace engine {

size_t ComponentRegistry::NextSlot() {
    // One counter serves every registry, so a type has the same slot in each of them, and bySlot_
    // can hold null gaps for types another registry asked for.
    static std::atomic<size_t> next{0};
    return next++;
}

const std::vector<ComponentRegistry::Entry>& ComponentRegistry::Build(
    size_t slot, Caster cast, const std::vector<std::unique_ptr<GameObject>>& objects) {
    auto list = std::make_unique<List>();
    list->cast = cast;
    // A world's first find of a type (a throw's first frame, a first sound) then casts a
    // few components instead of every one.
    TypeVerdicts verdicts(cast);
    for (auto& o : objects)
        for (auto& c : o->components())
            if (verdicts.Of(c.get())) list->entries.push_back({c.get(), cast(c.get()), o->GetInstanceID()});
    if (bySlot_.size() <= slot) bySlot_.resize(slot + 1);
    bySlot_[slot] = std::move(list);
    created_.push_back(bySlot_[slot].get());
    return bySlot_[slot]->entries;
}

ComponentRegistry::Membership& ComponentRegistry::MembershipOf(Component* c) {
    Membership& m = memberships_[&typeid(*c)];
    // Resumes where this type last stopped: with checked at 2 and five lists created, only three
    // casts run.
    for (; m.checked < created_.size(); ++m.checked)
        if (created_[m.checked]->cast(c)) m.lists.push_back(created_[m.checked]);
    return m;
}

void ComponentRegistry::Add(Component* c) {
    if (created_.empty()) return;
    const int id = c->gameObject().GetInstanceID();
    for (List* list : MembershipOf(c).lists) {
        auto& v = list->entries;
        // Newest on its object: after every entry of its object and of older objects.
        auto at = std::upper_bound(v.begin(), v.end(), id, [](int i, const Entry& e) { return i < e.objectId; });
        v.insert(at, {c, list->cast(c), id});
    }
}

void ComponentRegistry::Remove(Component* c) {
    if (created_.empty()) return;
    const int id = c->gameObject().GetInstanceID();
    for (List* list : MembershipOf(c).lists) {
        auto& v = list->entries;
        auto at = std::lower_bound(v.begin(), v.end(), id, [](const Entry& e, int i) { return e.objectId < i; });
        for (; at != v.end() && at->objectId == id; ++at)
            if (at->component == c) {
                v.erase(at);
                break;
            }
    }
}

void ComponentRegistry::MarkGone(Component* c) {
    if (created_.empty()) return;
    // The flag keeps a list from entering dirty_ twice when many of its components go.
    for (List* list : MembershipOf(c).lists)
        if (!list->dirty) {
            list->dirty = true;
            dirty_.push_back(list);
        }
}

}  // namespace engine
