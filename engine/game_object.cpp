#include "engine/game_object.h"

#include "engine/component.h"
#include "engine/world.h"

namespace engine {

GameObject::GameObject(World* world, std::string name) : world_(world), transform_(this) {
    name_ = std::move(name);
}

GameObject::~GameObject() = default;

void GameObject::OnRenamed(const std::string& oldName) {
    if (world_) world_->NoteRenamed(this, oldName);
}

bool GameObject::activeInHierarchy() const {
    const uint64_t activity = activityChangeCount();
    if (activeAt_ == activity) return activeKept_;
    bool active = true;
    for (const Transform* t = &transform_; t && active; t = t->parent()) active = t->gameObject().activeSelf_;
    activeAt_ = activity;
    activeKept_ = active;
    return active;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    bool was = activeInHierarchy();
    activeSelf_ = on;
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
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsDestroying()) continue;
        if (nowActive) {
            if (!c->awoken_) c->DoAwake();
            if (c->enabled_ && !c->running_ && activeInHierarchy()) c->DoEnable();
        } else if (c->running_) {
            c->DoDisable();
        }
    }
    auto kids = transform_.children();
    for (auto* ch : kids) {
        GameObject& g = ch->gameObject();
        if (g.activeSelf_ && !g.dead_ && g.activeInHierarchy() == nowActive) g.PropagateActivation(nowActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->go_ = this;
    components_.push_back(std::move(c));
    world_->RegisterComponent(raw);
    if (!world_->wakeSuspended() && activeInHierarchy()) {
        raw->DoAwake();
        if (raw->enabled_ && !raw->running_ && !raw->IsDestroying() && activeInHierarchy()) raw->DoEnable();
    }
}

}  // namespace engine
