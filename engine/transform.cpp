#include "engine/transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/game_object.h"
#include "engine/structure_changes.h"

namespace engine {

namespace {
float Wrap360(float d) {
    float r = std::fmod(d, 360.f);
    if (r < 0) r += 360.f;
    if (r >= 360.f - 1e-4f) r = 0.f;
    return r;
}

// glm's m * vec4(p, 1) in its order, (x + y) + (z + w), each lane alone: the same bits
// without the call. (A kept matrix is worked out, so its last column is never a signalling
// NaN that the product by 1 would quiet.) Points are read many times a frame: the columns
// go four lanes at a time where the compiler has vectors, and the fourth lane is dropped.
#if defined(__GNUC__)
typedef float Lanes __attribute__((vector_size(16)));
Lanes Column(const glm::vec4& c) {
    Lanes l;
    std::memcpy(&l, &c, sizeof l);
    return l;
}
glm::vec3 Place(const glm::mat4& m, const glm::vec3& p) {
    const Lanes r = (Column(m[0]) * p.x + Column(m[1]) * p.y) + (Column(m[2]) * p.z + Column(m[3]));
    return {r[0], r[1], r[2]};
}
#else
glm::vec3 Place(const glm::mat4& m, const glm::vec3& p) {
    return {(m[0][0] * p.x + m[1][0] * p.y) + (m[2][0] * p.z + m[3][0]),
            (m[0][1] * p.x + m[1][1] * p.y) + (m[2][1] * p.z + m[3][1]),
            (m[0][2] * p.x + m[1][2] * p.y) + (m[2][2] * p.z + m[3][2])};
}
#endif
}  // namespace

glm::quat Transform::FromEuler(const glm::vec3& deg) {
    glm::vec3 r = glm::radians(deg);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    glm::vec3 f = q * glm::vec3(0, 0, 1);
    glm::vec3 r = q * glm::vec3(1, 0, 0);
    glm::vec3 u = q * glm::vec3(0, 1, 0);
    float sx = std::clamp(-f.y, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(f.x, f.z);
        z = std::atan2(r.y, u.y);
    } else {
        z = 0.f;
        y = std::atan2(-r.z, r.x);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

const glm::mat4& Transform::KeptWorld() const {
    if (worldStale_) {
        glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.f), localScale_);
        world_ = parent_ ? parent_->KeptWorld() * m : m;
        worldStale_ = false;
        inverseStale_ = true;
    }
    return world_;
}

glm::mat4 Transform::localToWorldMatrix() const { return KeptWorld(); }

glm::mat4 Transform::worldToLocalMatrix() const {
    if (worldStale_ || inverseStale_) {
        inverse_ = glm::inverse(KeptWorld());
        inverseStale_ = false;
    }
    return inverse_;
}

void Transform::MarkMoved() {
    ++changeCount_;
    if (worldStale_) return;
    worldStale_ = true;
    poseStamp_ = changeCount_;
    for (Transform* c : children_) c->MarkMoved();
}

// Read many times a frame: the parent's kept matrix in place when it is good.
glm::vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    const Transform& above = *parent_;
    return Place(above.worldStale_ ? above.KeptWorld() : above.world_, localPosition_);
}

void Transform::SetPosition(const glm::vec3& p) {
    if (!parent_) {
        Assign(localPosition_, p);
        return;
    }
    const Transform& above = *parent_;
    if (above.worldStale_ || above.inverseStale_) above.worldToLocalMatrix();  // renews the kept inverse
    Assign(localPosition_, Place(above.inverse_, p));
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    Assign(localRotation_, glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q));
}

glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return Place(worldStale_ ? KeptWorld() : world_, p); }

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    if (worldStale_ || inverseStale_) worldToLocalMatrix();  // renews the kept inverse
    return Place(inverse_, p);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 d = target - position();
    if (glm::length(d) < 1e-6f) return;
    d = glm::normalize(d);
    glm::vec3 up = worldUp;
    if (std::abs(glm::dot(d, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(d, up));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    parent_ = nullptr;
    // What lies under this transform may be active now.
    go_->RefreshActiveInHierarchy();
    StructureChanges::Note();
    MarkMoved();
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    if (p && (p == this || p->IsChildOf(this))) return;  // no cycles
    bool wasActive = go_->activeInHierarchy();
    // The world pose is read only when it is kept: rotation and scale walk up to the root.
    glm::vec3 wp(0.f), ws(1.f);
    glm::quat wr(1.f, 0.f, 0.f, 0.f);
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    // Unlinked and linked before the activity is worked out once: moving between two
    // switched-off parents walks the subtree not at all, instead of twice.
    if (parent_) std::erase(parent_->children_, this);
    parent_ = p;
    if (p) p->children_.push_back(this);
    go_->RefreshActiveInHierarchy();
    StructureChanges::Note();
    MarkMoved();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        glm::vec3 ps = p ? p->lossyScale() : glm::vec3(1.f);
        localScale_ = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                ps.z != 0 ? ws.z / ps.z : ws.z);
        MarkMoved();
    }
    go_->OnHierarchyActiveMaybeChanged(wasActive);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int i) {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    i = std::clamp(i, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + i, this);
    ++siblingOrderChanges_;
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto* c : cur->children_)
            if (c->go_->name() == part) { next = c; break; }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* p) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == p) return true;
    return false;
}

}  // namespace engine
