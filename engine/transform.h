#pragma once
// Position, rotation and scale in a parent/child hierarchy. Left-handed like a phone
// game scene: +z forward, +y up, +x right; Euler angles in degrees, applied Z, X, then Y.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : go_(owner) {}

    GameObject& gameObject() const { return *go_; }

    glm::vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) { Assign(localPosition_, p); }
    glm::quat localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q) { Assign(localRotation_, glm::normalize(q)); }
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) { Assign(localScale_, s); }
    glm::vec3 localEulerAngles() const { return ToEuler(localRotation_); }
    void SetLocalEulerAngles(const glm::vec3& deg) { Assign(localRotation_, FromEuler(deg)); }

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const { return ToEuler(rotation()); }
    void SetEulerAngles(const glm::vec3& deg) { SetRotation(FromEuler(deg)); }
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localToWorldMatrix() const;
    // Kept beside the world matrix: a tween that sets a world position under a resting
    // parent reads the same inverse every frame.
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void Translate(const glm::vec3& d) { SetPosition(position() + d); }
    // Rotates by Euler degrees about the local axes.
    void Rotate(const glm::vec3& deg) {
        localRotation_ = glm::normalize(localRotation_ * FromEuler(deg));
        MarkMoved();
    }

    Transform* parent() const { return parent_; }
    void SetParent(Transform* p, bool worldPositionStays = true);
    Transform* root();
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling();
    // Direct child by name, or a path "a/b/c".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* p) const;

    // Counts every change of any transform's pose or parent: a value read twice with the
    // same count saw no transform move in between.
    static uint64_t changeCount() { return changeCount_; }
    // Counts every reordering of any transform's children (SetSiblingIndex): with the
    // activity count, a walk of the tree in sibling order holds while both stay.
    static uint64_t siblingOrderChangeCount() { return siblingOrderChanges_; }
    // Changes whenever this transform's world pose may have changed (it, or one above it, moved
    // or was re-parented): a value worked out from the world pose holds while the stamp stays.
    // Brings the kept world matrix up to date.
    uint64_t PoseStamp() const {
        if (worldStale_) KeptWorld();
        return poseStamp_;
    }

    static glm::quat FromEuler(const glm::vec3& deg);
    static glm::vec3 ToEuler(const glm::quat& q);  // each angle in [0, 360)

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();
    // The kept world matrix, brought up to date, read in place.
    const glm::mat4& KeptWorld() const;
    // This transform or one above it changed: the kept world matrices of this subtree are
    // stale. A stale transform's subtree is stale already, so the walk stops there.
    void MarkMoved();
    // Setting a pose to the very value it holds is no change: the kept matrices, and every
    // result read with changeCount(), stay good (a board object snapped back in place).
    template <class V>
    void Assign(V& field, const V& value) {
        if (std::memcmp(&field, &value, sizeof(V)) == 0) return;
        field = value;
        MarkMoved();
    }

    GameObject* go_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    // localToWorldMatrix as last computed; read many times a frame for few changes.
    mutable glm::mat4 world_{1.f};
    mutable bool worldStale_ = true;
    // Set from changeCount_ each time the kept matrix goes stale.
    uint64_t poseStamp_ = 0;
    // The inverse of world_, good while inverseStale_ is false and world_ is not stale;
    // last, so what a frame reads most stays together.
    mutable bool inverseStale_ = true;
    mutable glm::mat4 inverse_{1.f};
    inline static uint64_t changeCount_ = 0;
    inline static uint64_t siblingOrderChanges_ = 0;
};

}  // namespace engine
