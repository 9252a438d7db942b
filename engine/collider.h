#pragma once
// Collision shapes. A collider takes part in queries and triggers while it is enabled and
// its object is active in hierarchy; its layer is its object's layer.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

#include "engine/bounds.h"
#include "engine/component.h"
#include "engine/physics.h"

namespace engine {

class Rigidbody;


class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool on) { isTrigger_ = on; }
    int layer() const;

    virtual Bounds bounds() const = 0;
    // Nearest entry within maxDistance; a ray that starts inside the shape misses it.
    virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;
    // The point of the shape nearest to p (p itself when inside).
    virtual glm::vec3 ClosestPoint(const glm::vec3& p) const = 0;
    // Touching counts as overlapping.
    bool Overlaps(const Collider& other) const;
    bool OverlapsSphere(const glm::vec3& center, float radius) const;

    // Counts every change of any collider's own centre, size or radius: with
    // Transform::changeCount(), a box read twice with the same counts is the same box.
    static uint64_t shapeChangeCount() { return shapeChanges_; }

    // The enabled Rigidbody on this object or the nearest parent, if any.
    Rigidbody* attachedRigidbody() const;
    // Enabled, active in hierarchy and not being destroyed (nor its object): read from the
    // component alone, since every query and fixed step asks it of every collider.
    bool inSimulation() const { return isLiveAndEnabled(); }

protected:
    // Subclasses overriding these must call them: they register with Physics.
    void OnEnable() override;
    void OnDisable() override;

    // Every fixed step asks every collider for its bounds, and most stand still: the last
    // answer is kept with the transform's pose stamp (and forgotten when the shape changes).
    struct KeptBounds {
        uint64_t stamp = ~uint64_t(0);
        Bounds value;
    };
    mutable KeptBounds kept_;
    void ShapeChanged() {
        kept_ = {};
        ++shapeChanges_;
    }

private:
    friend class Physics;
    bool isTrigger_ = false;
    // Where this collider stands in its physics' list, -1 when not listed: joining and
    // leaving need no search. Checked against the list before it is trusted.
    int listedAt_ = -1;
    // attachedRigidbody as last found, while nothing attached, enabled, parented or
    // destroyed anywhere since.
    mutable uint64_t bodyActivity_ = ~uint64_t(0);
    mutable Rigidbody* body_ = nullptr;
    inline static uint64_t shapeChanges_ = 0;
};

// A box oriented by the transform's rotation and sized by its lossy scale.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const glm::vec3& center, const glm::vec3& size) : center_(center), size_(size) {}

    glm::vec3 center() const { return center_; }
    void SetCenter(const glm::vec3& c) {
        center_ = c;
        ShapeChanged();
        pose_ = {};
    }
    glm::vec3 size() const { return size_; }
    void SetSize(const glm::vec3& s) {
        size_ = s;
        ShapeChanged();
        pose_ = {};
    }

    glm::vec3 worldCenter() const { return Pose().center; }
    glm::quat worldRotation() const { return Pose().rotation; }
    glm::vec3 worldHalfExtents() const { return Pose().halfExtents; }

    Bounds bounds() const override;
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
    glm::vec3 ClosestPoint(const glm::vec3& p) const override;

private:
    // The box in the world, as the transform places it: ray tests and contacts ask it of
    // boxes that stand still, so it is kept with the pose stamp (and forgotten with the shape).
    struct WorldPose {
        uint64_t stamp = ~uint64_t(0);
        glm::vec3 center{0.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        glm::quat inverse{1.f, 0.f, 0.f, 0.f};  // of rotation: a ray is turned into the box's frame
        glm::vec3 halfExtents{0.f};
    };
    const WorldPose& Pose() const;

    glm::vec3 center_{0.f};
    glm::vec3 size_{1.f};
    mutable WorldPose pose_;
};

// A sphere whose radius scales with the largest lossy-scale axis.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const glm::vec3& center, float radius) : center_(center), radius_(radius) {}

    glm::vec3 center() const { return center_; }
    void SetCenter(const glm::vec3& c) {
        center_ = c;
        ShapeChanged();
    }
    float radius() const { return radius_; }
    void SetRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }

    glm::vec3 worldCenter() const;
    float worldRadius() const;

    Bounds bounds() const override;
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
    glm::vec3 ClosestPoint(const glm::vec3& p) const override;

private:
    glm::vec3 center_{0.f};
    float radius_ = 0.5f;
};

}  // namespace engine
