#pragma once
// Scene queries (rays, overlap spheres), trigger detection and rigidbody integration.
// The game needs debris that flies and triggers that fire, not a solver: bodies never
// collide with each other. Static queries act on World::Current().
#include <array>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/bounds.h"
#include "engine/broad_phase.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};  // unit length

    Ray() = default;
    Ray(const glm::vec3& o, const glm::vec3& d);  // d is normalised; a zero d means +z
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;

    // The collider's own object and transform (not its rigidbody's).
    GameObject* gameObject() const;
    Transform* transform() const;
};

// Points p with dot(normal, p) + distance == 0.
struct Plane {
    glm::vec3 normal{0.f, 1.f, 0.f};
    float distance = 0.f;

    Plane() = default;
    Plane(const glm::vec3& n, float d);
    Plane(const glm::vec3& n, const glm::vec3& point);
    // Normal is cross(b - a, c - a), normalised.
    Plane(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);

    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(const glm::vec3& p) const { return glm::dot(normal, p) + distance; }
    glm::vec3 ClosestPointOnPlane(const glm::vec3& p) const { return p - normal * GetDistanceToPoint(p); }
    // enter is the signed distance along the ray (0 when parallel); true only in front.
    bool Raycast(const Ray& ray, float& enter) const;
};

// 32 layers; a mask is an int with one bit per layer, ~0 for all of them.
struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kUI = 5;

    int value = 0;

    LayerMask() = default;
    LayerMask(int v) : value(v) {}
    operator int() const { return value; }

    // Names are global and registered at start-up, before any scene loads.
    static void SetLayerName(int layer, std::string name);
    static int NameToLayer(std::string_view name);    // -1 when unknown
    static std::string LayerToName(int layer);        // "" when unnamed or out of range
    static int GetMask(std::initializer_list<std::string_view> names);  // unknown names ignored
};

enum class QueryTriggerInteraction { Collide, Ignore };

// Implement on a component (alongside Component) to hear about trigger overlaps. Disabled
// components hear them too, so they can wake up in response.
class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(Collider& other) = 0;
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

class Physics : public EngineSystem {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Everything but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << LayerMask::kIgnoreRaycast);
    static constexpr int kAllLayers = ~0;

    explicit Physics(World& world);

    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction q = QueryTriggerInteraction::Collide);
    // Writes at most capacity hits; when more colliders are on the ray the nearest are kept,
    // written nearest first.
    static int RaycastNonAlloc(const Ray& ray, RaycastHit* buffer, int capacity, float maxDistance = kInfinity,
                               int layerMask = kDefaultRaycastLayers,
                               QueryTriggerInteraction q = QueryTriggerInteraction::Collide);
    // Nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::Collide);

    // Colliders touching or inside the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                int layerMask = kDefaultRaycastLayers,
                                                QueryTriggerInteraction q = QueryTriggerInteraction::Collide);
    // The first capacity colliders of OverlapSphere's order.
    static int OverlapSphereNonAlloc(const glm::vec3& center, float radius, Collider** buffer, int capacity,
                                     int layerMask = kDefaultRaycastLayers,
                                     QueryTriggerInteraction q = QueryTriggerInteraction::Collide);
    static bool CheckSphere(const glm::vec3& center, float radius, int layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction q = QueryTriggerInteraction::Collide);

    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& g);

    // Integrates bodies, then reports trigger pairs that started or stopped overlapping.
    void OnFixedStep() override;

    // Called by colliders and bodies as they enter and leave the simulation.
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);

private:
    bool Listed(const Collider* c) const;
    // Live colliders matching the filter, in creation order.
    std::vector<Collider*> Candidates(int layerMask, QueryTriggerInteraction q) const;
    // Into a kept list (valid until the next query): nearest first, ties in creation order.
    const std::vector<RaycastHit>& CastAll(const Ray& ray, float maxDistance, int layerMask,
                                           QueryTriggerInteraction q) const;
    // Every listed collider's world box, grown by the ray test's margin. A frame casts one
    // ray per lane while nothing moves: they share one read of every collider's box.
    struct RayBox {
        glm::vec3 lo, hi;
        Collider* collider;
    };
    const std::vector<RayBox>& RayBoxes() const;
    std::vector<Collider*> Overlapping(const glm::vec3& center, float radius, int layerMask,
                                       QueryTriggerInteraction q, size_t limit) const;
    void Integrate(float dt);
    void UpdateTriggers();

    struct Contact {
        std::pair<int, int> key;  // instance ids, lower first
        Ref<Collider> a, b;       // a was created first
    };
    void FindContacts(std::vector<Contact>& out);
    void Deliver(Collider& self, Collider& other, bool enter);

    World& world_;
    glm::vec3 gravity_{0.f, -9.81f, 0.f};
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    // Trigger pairs overlapping at the last step, by key.
    std::vector<Contact> contacts_;
    // Kept between steps so a scene at rest allocates nothing.
    struct Scratch {
        std::vector<Bounds> boxes;
        std::vector<Rigidbody*> integrating;
        std::vector<BroadPhase::Pair> pairs;
        std::vector<Contact> now, exits, enters;
        std::vector<Ref<Component>> handlers;
    } scratch_;
    BroadPhase broadPhase_;
    mutable std::vector<RayBox> rayBoxes_;
    // The transform and shape counts the boxes were read at; the list changed since when false.
    mutable bool rayBoxesListed_ = false;
    mutable uint64_t rayBoxesMoves_ = 0, rayBoxesShapes_ = 0;
    mutable std::vector<RaycastHit> hits_;
};

}  // namespace engine
