#include "engine/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/collider.h"
#include "engine/log.h"
#include "engine/rigidbody.h"
#include "engine/transform.h"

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

// The box grown by far more than the rounding of a shape's exact test, so a ray that
// misses the grown box misses the shape. The edges are only ever compared, so a sign that
// std::fabs clears on a zero or a NaN (where glm::abs keeps it) changes no answer.
void GrowForRays(const Bounds& box, glm::vec3& lo, glm::vec3& hi) {
    const glm::vec3 reach(std::fabs(box.center.x) + std::fabs(box.extents.x),
                          std::fabs(box.center.y) + std::fabs(box.extents.y),
                          std::fabs(box.center.z) + std::fabs(box.extents.z));
    const float margin = 1e-3f * (reach.x + reach.y + reach.z) + 1e-4f;
    for (int i = 0; i < 3; ++i) {
        lo[i] = box.center[i] - box.extents[i] - margin;
        hi[i] = box.center[i] + box.extents[i] + margin;
    }
}

// False only when the ray, within maxDistance, surely misses the grown box [lo, hi]; a box
// or ray that is not a number never rules anything out. The axis skip (0 to 2, or none) is one
// the caller has tested already.
bool RayMayHit(const Ray& ray, const glm::vec3& lo, const glm::vec3& hi, float maxDistance, int skip) {
    float enter = -Physics::kInfinity, exit = Physics::kInfinity;
    for (int i = 0; i < 3; ++i) {
        if (i == skip) continue;
        const float o = ray.origin[i], d = ray.direction[i];
        if (d == 0.f) {
            if (o < lo[i] || o > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - o) / d, t2 = (hi[i] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) enter = t1;
        if (t2 < exit) exit = t2;
    }
    return !(enter > exit || exit < 0.f || enter > maxDistance);
}

// Nearest first; equal distances in creation order.
bool NearerOrOlder(const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return ById(a.collider, b.collider);
}

// Counts every collider that joins or leaves any physics' list.
uint64_t g_colliderChanges = 0;

// The colliders in play (active, enabled, not being destroyed) in creation order, for the
// physics that asked last (the game has one world). They change only with
// Object::activityChangeCount() and the collider lists; a new world moves the activity count,
// so a physics made where an old one stood never reads the old list.
struct InPlay {
    const Physics* owner = nullptr;
    uint64_t activity = ~uint64_t(0), colliderChanges = ~uint64_t(0);
    std::vector<Collider*> colliders;
};

const InPlay& ListInPlay(const Physics* owner, const std::vector<Collider*>& listed) {
    static InPlay kept;
    const uint64_t activity = Object::activityChangeCount();
    if (kept.owner == owner && kept.activity == activity && kept.colliderChanges == g_colliderChanges) return kept;
    // Sorted with each id read once, beside its collider: ids are unique, so the order is ById's.
    thread_local std::vector<std::pair<int, Collider*>> byId;
    byId.clear();
    for (Collider* c : listed)
        if (c->inSimulation()) byId.emplace_back(c->GetInstanceID(), c);
    std::sort(byId.begin(), byId.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    kept.colliders.clear();
    for (const auto& entry : byId) kept.colliders.push_back(entry.second);
    kept.owner = owner;
    kept.activity = activity;
    kept.colliderChanges = g_colliderChanges;
    return kept;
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

bool Physics::Listed(const Collider* c) const {
    return c->listedAt_ >= 0 && size_t(c->listedAt_) < colliders_.size() && colliders_[size_t(c->listedAt_)] == c;
}

void Physics::AddCollider(Collider* c) {
    rayBoxesListed_ = false;
    if (Listed(c)) return;
    c->listedAt_ = int(colliders_.size());
    colliders_.push_back(c);
    ++g_colliderChanges;
}

void Physics::RemoveCollider(Collider* c) {
    rayBoxesListed_ = false;
    // Every reader of the list sorts what it takes from it by id: the last one fills the gap.
    if (Listed(c)) {
        const size_t at = size_t(c->listedAt_);
        colliders_[at] = colliders_.back();
        colliders_[at]->listedAt_ = int(at);
        colliders_.pop_back();
        c->listedAt_ = -1;
        ++g_colliderChanges;
    }
    // A collider that leaves the simulation ends its overlaps silently.
    int id = c->GetInstanceID();
    std::erase_if(contacts_, [id](const Contact& ct) { return ct.key.first == id || ct.key.second == id; });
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

const std::vector<Physics::RayBox>& Physics::RayBoxes() const {
    const uint64_t moves = Transform::changeCount(), shapes = Collider::shapeChangeCount();
    if (rayBoxesListed_ && rayBoxesMoves_ == moves && rayBoxesShapes_ == shapes) return rayBoxes_;
    rayBoxes_.clear();
    // Room for every box, and for a ray through all of them, at once rather than by doubling.
    rayBoxes_.reserve(colliders_.size());
    hits_.reserve(colliders_.size());
    for (Collider* c : colliders_) {
        RayBox& b = rayBoxes_.emplace_back();
        b.collider = c;
        GrowForRays(c->bounds(), b.lo, b.hi);
    }
    rayBoxesListed_ = true;
    rayBoxesMoves_ = moves;
    rayBoxesShapes_ = shapes;
    return rayBoxes_;
}

const std::vector<RaycastHit>& Physics::CastAll(const Ray& ray, float maxDistance, int layerMask,
                                                QueryTriggerInteraction q) const {
    hits_.clear();
    if (!(maxDistance >= 0.f)) return hits_;
    // A ray with no slope on an axis (the lanes run along z) misses every box it is beside on
    // that axis: that one test, RayMayHit's own for the axis (which it then skips), rules out
    // most boxes at once. With no such axis the probe is not a number and rules nothing out.
    int flat = 0, tested = -1;
    float at = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < 3; ++i)
        if (ray.direction[i] == 0.f) {
            flat = tested = i;
            at = ray.origin[i];
            break;
        }
    // Most colliders are far from the ray: their grown world box rules them out before the
    // other filters and the exact test. Layers, triggers and activity are read now.
    for (const RayBox& b : RayBoxes()) {
        if (at < b.lo[flat] || at > b.hi[flat]) continue;
        if (!RayMayHit(ray, b.lo, b.hi, maxDistance, tested)) continue;
        Collider* c = b.collider;
        if (!InMask(c->layer(), layerMask) || (c->isTrigger() && q == QueryTriggerInteraction::Ignore)) continue;
        if (!c->inSimulation()) continue;
        RaycastHit h;
        if (c->Raycast(ray, h, maxDistance)) hits_.push_back(h);
    }
    std::sort(hits_.begin(), hits_.end(), NearerOrOlder);
    return hits_;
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
    const auto& hits = p->CastAll(ray, maxDistance, layerMask, q);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

int Physics::RaycastNonAlloc(const Ray& ray, RaycastHit* buffer, int capacity, float maxDistance, int layerMask,
                             QueryTriggerInteraction q) {
    Physics* p = CurrentPhysics();
    if (!p || !buffer || capacity <= 0) return 0;
    const auto& hits = p->CastAll(ray, maxDistance, layerMask, q);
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
    // Integration may not add bodies, but stay safe if it ever does.
    auto& bodies = scratch_.integrating;
    bodies.assign(bodies_.begin(), bodies_.end());
    for (Rigidbody* b : bodies) {
        if (b->isKinematic() || !b->isLiveAndEnabled()) continue;
        b->Integrate(dt, gravity_);
    }
}

void Physics::FindContacts(std::vector<Contact>& out) {
    out.clear();
    // The listed colliders' boxes are brought up to date at every step, pairs wanted or not:
    // the ray casts of a throw find them kept. A trigger is set without any count moving, so
    // it is read here too. Every contact has a trigger in it: with none, no pair can make one.
    bool trigger = false;
    for (Collider* c : colliders_) {
        c->bounds();
        trigger |= c->isTrigger();
    }
    if (!trigger) return;
    auto& sc = scratch_;
    const std::vector<Collider*>& live = ListInPlay(this, colliders_).colliders;
    sc.boxes.clear();
    for (Collider* c : live) sc.boxes.push_back(c->bounds());
    broadPhase_.FindPairs(sc.boxes, sc.pairs);
    // What only a pair needs is read for the pairs alone: most colliders touch nothing.
    for (auto [i, j] : sc.pairs) {
        Collider* a = live[i];
        Collider* b = live[j];
        if (!a->isTrigger() && !b->isTrigger()) continue;
        // A layer is set without any count moving: read at every step.
        if (!InMask(a->layer(), kAllLayers) || !InMask(b->layer(), kAllLayers)) continue;
        Rigidbody* ra = a->attachedRigidbody();
        Rigidbody* rb = b->attachedRigidbody();
        if (!ra && !rb) continue;
        if ((ra && ra == rb) || &a->gameObject() == &b->gameObject()) continue;  // parts of one body
        if (!a->Overlaps(*b)) continue;
        // live is in id order and i < j, so a is the older one.
        out.push_back({{a->GetInstanceID(), b->GetInstanceID()}, Ref<Collider>(a), Ref<Collider>(b)});
    }
    std::sort(out.begin(), out.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });
}

// Handlers on the collider's object, then on its rigidbody's object when that is another one.
// They are listed first, as handlers may add or remove components; the list grows on the
// end of a kept buffer and is read by index, so a nested delivery cannot spoil it.
void Physics::Deliver(Collider& self, Collider& other, bool enter) {
    auto& handlers = scratch_.handlers;
    const size_t from = handlers.size();
    auto collect = [&](GameObject& go) {
        for (auto& c : go.components())
            if (dynamic_cast<ITriggerHandler*>(c.get())) handlers.emplace_back(c.get());
    };
    collect(self.gameObject());
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
        collect(rb->gameObject());
    for (size_t i = from; i < handlers.size(); ++i) {
        Component* c = handlers[i].get();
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
    handlers.resize(from);
}

void Physics::UpdateTriggers() {
    auto& sc = scratch_;
    FindContacts(sc.now);
    sc.exits.clear();
    sc.enters.clear();
    // Both lists are sorted by key: walk them together.
    size_t o = 0, n = 0;
    while (o < contacts_.size() || n < sc.now.size()) {
        if (n == sc.now.size() || (o < contacts_.size() && contacts_[o].key < sc.now[n].key)) {
            const Contact& gone = contacts_[o++];
            Collider* a = gone.a.get();
            Collider* b = gone.b.get();
            // Only pairs that drifted apart; colliders leaving the simulation end silently.
            if (a && b && a->inSimulation() && b->inSimulation()) sc.exits.push_back(gone);
        } else if (o == contacts_.size() || sc.now[n].key < contacts_[o].key) {
            sc.enters.push_back(sc.now[n++]);
        } else {
            ++o;
            ++n;
        }
    }
    std::swap(contacts_, sc.now);

    // Handlers may destroy, disable or create colliders: every event found above is still
    // delivered (destroys are deferred), and the contact set is already up to date.
    auto deliver = [this](const Contact& ct, bool enter) {
        if (Collider* a = ct.a.get(); a && ct.b.get()) Deliver(*a, *ct.b.get(), enter);
        if (Collider* b = ct.b.get(); b && ct.a.get()) Deliver(*b, *ct.a.get(), enter);
    };
    // Handlers cannot step physics, so the lists stay put while they run.
    for (auto& ct : sc.exits) deliver(ct, false);
    for (auto& ct : sc.enters) deliver(ct, true);
}

}  // namespace engine
