#include "engine/game_object.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/world.h"

namespace engine {

GameObject::GameObject(World* world, std::string name) : world_(world), transform_(this) {
    name_ = std::move(name);
}

// The components go first, while the transform and tag they may read are still whole.
GameObject::~GameObject() { components_.clear(); }

void GameObject::OnRenamed(const std::string& oldName) {
    if (world_) world_->NoteRenamed(this, oldName);
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool active = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    const bool live = active && !dead_;
    for (auto& c : components_) c->objectLive_ = live;
    for (Transform* ch : transform_.children()) ch->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    bool was = activeInHierarchy();
    activeSelf_ = on;
    RefreshActiveInHierarchy();
    NoteActivityChange();
    OnHierarchyActiveMaybeChanged(was);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
    if (dead_ || world_->wakeSuspended()) return;
    bool now = activeInHierarchy();
    if (now != wasActive) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
    // Index loops: callbacks may add components or children.
    if (nowActive) {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->IsDestroying()) continue;
            if (!c->awoken_) c->DoAwake();
            if (c->enabled_ && !c->running_ && activeInHierarchy()) c->DoEnable();
        }
    } else {
        // Only a running one has anything to switch off; its flags sit on another line than
        // its destroying mark, so the mark is read only for those.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->running_ && !c->IsDestroying()) c->DoDisable();
        }
    }
    const auto& live = transform_.children();
    const size_t count = live.size();
    if (count == 0) return;
    // Callbacks may re-parent children: walk the list as it stood, kept on the stack when
    // short (most are), since every object of a switched subtree passes here.
    constexpr size_t kShort = 16;
    Transform* shortList[kShort];
    std::vector<Transform*> longList;
    Transform* const* kids = shortList;
    if (count <= kShort) {
        std::copy(live.begin(), live.end(), shortList);
    } else {
        longList = live;
        kids = longList.data();
    }
    for (size_t i = 0; i < count; ++i) {
        GameObject& g = kids[i]->gameObject();
        if (g.activeSelf_ && !g.dead_ && g.activeInHierarchy() == nowActive) g.PropagateActivation(nowActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->go_ = this;
    raw->objectLive_ = !dead_ && activeInHierarchy_;
    components_.push_back(std::move(c));
    world_->RegisterComponent(raw);
    if (!world_->wakeSuspended() && activeInHierarchy()) {
        raw->DoAwake();
        if (raw->enabled_ && !raw->running_ && !raw->IsDestroying() && activeInHierarchy()) raw->DoEnable();
    }
}

}  // namespace engine
