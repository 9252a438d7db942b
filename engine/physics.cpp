#include "engine/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/collider.h"
#include "engine/log.h"
#include "engine/rigidbody.h"

namespace engine {

namespace {

std::array<std::string, LayerMask::kLayerCount>& LayerNames() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[LayerMask::kDefault] = "Default";
        n[LayerMask::kIgnoreRaycast] = "Ignore Raycast";
        n[LayerMask::kUI] = "UI";
        return n;
    }();
    return names;
}

bool InMask(int layer, int mask) {
    return layer >= 0 && layer < LayerMask::kLayerCount && (static_cast<unsigned>(mask) >> layer) & 1u;
}

Physics* CurrentPhysics() {
    World* w = World::CurrentOrNull();
    return w ? w->TryGet<Physics>() : nullptr;
}

bool ById(const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); }

// Handlers on the collider's object, then on its rigidbody's object when that is another one.
std::vector<Ref<Component>> HandlersFor(Collider& self) {
    std::vector<Ref<Component>> out;
    auto collect = [&](GameObject& go) {
        for (auto& c : go.components())
            if (dynamic_cast<ITriggerHandler*>(c.get())) out.emplace_back(c.get());
    };
    collect(self.gameObject());
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
        collect(rb->gameObject());
    return out;
}

void Deliver(Collider& self, Collider& other, bool enter) {
    for (auto& ref : HandlersFor(self)) {
        Component* c = ref.get();
        if (!c) continue;
        auto* h = dynamic_cast<ITriggerHandler*>(c);
        try {
            if (enter) h->OnTriggerEnter(other);
            else h->OnTriggerExit(other);
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Error("unknown exception in trigger handler");
        }
    }
}

}  // namespace

// ---- Ray, RaycastHit, Plane ----

Ray::Ray(const glm::vec3& o, const glm::vec3& d) : origin(o) {
    float len = glm::length(d);
    direction = len > 0.f ? d / len : glm::vec3(0.f, 0.f, 1.f);
}

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

Plane::Plane(const glm::vec3& n, float d) : normal(glm::normalize(n)), distance(d) {}

Plane::Plane(const glm::vec3& n, const glm::vec3& point)
    : normal(glm::normalize(n)), distance(-glm::dot(glm::normalize(n), point)) {}

Plane::Plane(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c)
    : normal(glm::normalize(glm::cross(b - a, c - a))), distance(-glm::dot(normal, a)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float along = glm::dot(ray.direction, normal);
    float toPlane = -glm::dot(ray.origin, normal) - distance;
    if (std::abs(along) < 1e-7f) {
        enter = 0.f;
        return false;
    }
    enter = toPlane / along;
    return enter > 0.f;
}

// ---- LayerMask ----

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) return;
    LayerNames()[static_cast<size_t>(layer)] = std::move(name);
}

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    auto& names = LayerNames();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return LayerNames()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return static_cast<int>(mask);
}

// ---- Physics ----

Physics::Physics(World& world) : world_(world) {}

void Physics::AddCollider(Collider* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}

void Physics::RemoveCollider(Collider* c) {
    std::erase(colliders_, c);
    // A collider that leaves the simulation ends its overlaps silently.
    int id = c->GetInstanceID();
    std::erase_if(contacts_, [id](const auto& kv) { return kv.first.first == id || kv.first.second == id; });
}

void Physics::AddBody(Rigidbody* b) {
    if (std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) bodies_.push_back(b);
}

void Physics::RemoveBody(Rigidbody* b) { std::erase(bodies_, b); }

std::vector<Collider*> Physics::Candidates(int layerMask, QueryTriggerInteraction q) const {
    std::vector<Collider*> out;
    out.reserve(colliders_.size());
    for (Collider* c : colliders_) {
        if (!c->inSimulation() || !InMask(c->layer(), layerMask)) continue;
        if (c->isTrigger() && q == QueryTriggerInteraction::Ignore) continue;
        out.push_back(c);
    }
    std::sort(out.begin(), out.end(), ById);
    return out;
}

std::vector<RaycastHit> Physics::CastAll(const Ray& ray, float maxDistance, int layerMask,
                                         QueryTriggerInteraction q) const {
    std::vector<RaycastHit> hits;
    if (!(maxDistance >= 0.f)) return hits;
    for (Collider* c : Candidates(layerMask, q)) {
        RaycastHit h;
        if (c->Raycast(ray, h, maxDistance)) hits.push_back(h);
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> Physics::Overlapping(const glm::vec3& center, float radius, int layerMask,
                                            QueryTriggerInteraction q, size_t limit) const {
    std::vector<Collider*> out;
    if (!(radius >= 0.f)) return out;
    Bounds probe{center, glm::vec3(radius)};
    for (Collider* c : Candidates(layerMask, q)) {
        if (out.size() >= limit) break;
        if (probe.Intersects(c->bounds()) && c->OverlapsSphere(center, radius)) out.push_back(c);
    }
    return out;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    Physics* p = CurrentPhysics();
    if (!p) return false;
    auto hits = p->CastAll(ray, maxDistance, layerMask, q);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

int Physics::RaycastNonAlloc(const Ray& ray, RaycastHit* buffer, int capacity, float maxDistance, int layerMask,
                             QueryTriggerInteraction q) {
    Physics* p = CurrentPhysics();
    if (!p || !buffer || capacity <= 0) return 0;
    auto hits = p->CastAll(ray, maxDistance, layerMask, q);
    int n = std::min(capacity, static_cast<int>(hits.size()));
    std::copy_n(hits.begin(), n, buffer);
    return n;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
    Physics* p = CurrentPhysics();
    return p ? p->CastAll(ray, maxDistance, layerMask, q) : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
    Physics* p = CurrentPhysics();
    return p ? p->Overlapping(center, radius, layerMask, q, SIZE_MAX) : std::vector<Collider*>{};
}

int Physics::OverlapSphereNonAlloc(const glm::vec3& center, float radius, Collider** buffer, int capacity,
                                   int layerMask, QueryTriggerInteraction q) {
    Physics* p = CurrentPhysics();
    if (!p || !buffer || capacity <= 0) return 0;
    auto found = p->Overlapping(center, radius, layerMask, q, static_cast<size_t>(capacity));
    std::copy(found.begin(), found.end(), buffer);
    return static_cast<int>(found.size());
}

bool Physics::CheckSphere(const glm::vec3& center, float radius, int layerMask, QueryTriggerInteraction q) {
    Physics* p = CurrentPhysics();
    return p && !p->Overlapping(center, radius, layerMask, q, 1).empty();
}

glm::vec3 Physics::gravity() { return World::Current().Get<Physics>().gravity_; }

void Physics::SetGravity(const glm::vec3& g) { World::Current().Get<Physics>().gravity_ = g; }

void Physics::OnFixedStep() {
    Integrate(world_.time().fixedDeltaTime);
    UpdateTriggers();
}

void Physics::Integrate(float dt) {
    auto bodies = bodies_;  // integration may not add bodies, but stay safe if it ever does
    for (Rigidbody* b : bodies) {
        if (b->isKinematic() || !b->isActiveAndEnabled() || b->IsDestroying() || b->gameObject().IsDestroying())
            continue;
        b->Integrate(dt, gravity_);
    }
}

void Physics::UpdateTriggers() {
    struct Entry {
        Collider* c;
        Bounds box;
        Rigidbody* rb;
    };
    std::vector<Entry> live;
    for (Collider* c : Candidates(kAllLayers, QueryTriggerInteraction::Collide))
        live.push_back({c, c->bounds(), c->attachedRigidbody()});

    // Sweep along x: only boxes whose x ranges overlap are compared.
    std::vector<size_t> order(live.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        float ma = live[a].box.min().x, mb = live[b].box.min().x;
        return ma != mb ? ma < mb : a < b;
    });

    std::map<std::pair<int, int>, Contact> now;
    for (size_t oi = 0; oi < order.size(); ++oi) {
        const Entry& a = live[order[oi]];
        float maxX = a.box.max().x;
        for (size_t oj = oi + 1; oj < order.size(); ++oj) {
            const Entry& b = live[order[oj]];
            if (b.box.min().x > maxX) break;
            if (!a.c->isTrigger() && !b.c->isTrigger()) continue;
            if (!a.rb && !b.rb) continue;
            if ((a.rb && a.rb == b.rb) || &a.c->gameObject() == &b.c->gameObject()) continue;  // parts of one body
            if (!a.box.Intersects(b.box) || !a.c->Overlaps(*b.c)) continue;
            Collider* first = a.c->GetInstanceID() < b.c->GetInstanceID() ? a.c : b.c;
            Collider* second = first == a.c ? b.c : a.c;
            now.emplace(std::make_pair(first->GetInstanceID(), second->GetInstanceID()),
                        Contact{Ref<Collider>(first), Ref<Collider>(second)});
        }
    }

    std::vector<Contact> exits, enters;
    for (auto& [key, contact] : contacts_) {
        if (now.count(key)) continue;
        Collider* a = contact.a.get();
        Collider* b = contact.b.get();
        // Only pairs that drifted apart; colliders leaving the simulation end silently.
        if (a && b && a->inSimulation() && b->inSimulation()) exits.push_back(contact);
    }
    for (auto& [key, contact] : now)
        if (!contacts_.count(key)) enters.push_back(contact);
    contacts_ = std::move(now);

    // Handlers may destroy, disable or create colliders: every event found above is still
    // delivered (destroys are deferred), and the contact set is already up to date.
    auto deliver = [](const Contact& ct, bool enter) {
        if (Collider* a = ct.a.get(); a && ct.b.get()) Deliver(*a, *ct.b.get(), enter);
        if (Collider* b = ct.b.get(); b && ct.a.get()) Deliver(*b, *ct.a.get(), enter);
    };
    for (auto& ct : exits) deliver(ct, false);
    for (auto& ct : enters) deliver(ct, true);
}

}  // namespace engine
