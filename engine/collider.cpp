/*
 * Answers overlap, closest-point, bounds and ray queries for box and sphere colliders in world
 * space, and keeps colliders registered with Physics while enabled. Overlaps with a sphere go
 * through ClosestPoint, box pairs through a separating-axis test, and other pairs through their
 * bounds. Box poses and the bounds of both shapes are kept under the transform's pose stamp, the
 * attached body under the structure change count; a different number makes the next query work
 * them out again. So even const queries may write to the collider.
 */
#include "engine/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/rigidbody.h"
#include "engine/structure_changes.h"
#include "engine/world.h"

namespace engine {

namespace {

float MaxAbs(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

struct Obb {
    glm::vec3 c;
    glm::mat3 axes;  // columns: world directions of the box's local x, y, z
    glm::vec3 h;
};

Obb ToObb(const BoxCollider& b) { return {b.worldCenter(), glm::mat3_cast(b.worldRotation()), b.worldHalfExtents()}; }

// Separating-axis test over the 15 candidate axes of two boxes.
bool ObbOverlap(const Obb& a, const Obb& b) {
    constexpr float kEps = 1e-5f;  // keeps near-parallel edge axes from reporting false gaps
    glm::mat3 r, absR;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Axis j of b seen in a's frame; with the centre offset t in that frame too, the tests
            // below need no more world vectors.
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kEps;
        }
    glm::vec3 d = b.c - a.c;
    glm::vec3 t(glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2]));

    for (int i = 0; i < 3; ++i) {
        float ra = a.h[i];
        float rb = b.h[0] * absR[i][0] + b.h[1] * absR[i][1] + b.h[2] * absR[i][2];
        // A gap on one axis is enough to part the boxes. Touching counts as overlap: aligned boxes
        // with half extents of 1 and centres 2 apart give 2 > 2 at most, which is false.
        if (std::abs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = a.h[0] * absR[0][j] + a.h[1] * absR[1][j] + a.h[2] * absR[2][j];
        float rb = b.h[j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb) return false;
    }
    // Axes made by crossing an edge of a with an edge of b. Edge i of a is perpendicular to its
    // own cross product, so only its other two extents add to ra, and likewise for b. The axes
    // aren't normalized: both sides of the comparison carry the same length.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = a.h[i1] * absR[i2][j] + a.h[i2] * absR[i1][j];
            float rb = b.h[j1] * absR[i][j2] + b.h[j2] * absR[i][j1];
            float dist = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            if (dist > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

// ---- Bounds ----

bool Bounds::Contains(const glm::vec3& p) const {
    glm::vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    glm::vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
}

// ---- Collider ----

int Collider::layer() const { return gameObject().layer(); }

Rigidbody* Collider::attachedRigidbody() const {
    // Only the bodies up the hierarchy, their enabled flags and destroys are read: switches
    // leave the answer standing.
    const uint64_t activity = StructureChanges::count();
    // A null answer is kept as well, so a collider without a body doesn't walk its parents again
    // until the count moves.
    if (bodyActivity_ == activity) return body_;
    // Asked for every collider at every fixed step: the registry's list, no casts.
    Rigidbody* found = nullptr;
    // Begins at the collider's own object, so the nearest object with a usable body wins over
    // those higher up.
    for (const Transform* t = &transform(); t && !found; t = t->parent())
        gameObject().world().ForEachComponentOn<Rigidbody>(t->gameObject(), [&](Rigidbody* rb) {
            if (rb->enabled() && !rb->IsDestroying()) found = rb;
            return !found;
        });
    bodyActivity_ = activity;
    body_ = found;
    return found;
}

bool Collider::OverlapsSphere(const glm::vec3& center, float radius) const {
    // A centre inside the shape is its own closest point, which gives distance zero and so an
    // overlap.
    glm::vec3 d = ClosestPoint(center) - center;
    return glm::dot(d, d) <= radius * radius;
}

bool Collider::Overlaps(const Collider& other) const {
    auto* sa = dynamic_cast<const SphereCollider*>(this);
    auto* sb = dynamic_cast<const SphereCollider*>(&other);
    if (sa) return other.OverlapsSphere(sa->worldCenter(), sa->worldRadius());
    if (sb) return OverlapsSphere(sb->worldCenter(), sb->worldRadius());
    auto* ba = dynamic_cast<const BoxCollider*>(this);
    auto* bb = dynamic_cast<const BoxCollider*>(&other);
    if (ba && bb) return ObbOverlap(ToObb(*ba), ToObb(*bb));
    return bounds().Intersects(other.bounds());  // shapes we have no exact test for
}

void Collider::OnEnable() { gameObject().world().Get<Physics>().AddCollider(this); }

void Collider::OnDisable() {
    if (auto* p = gameObject().world().TryGet<Physics>()) p->RemoveCollider(this);
}

// ---- BoxCollider ----

const BoxCollider::WorldPose& BoxCollider::Pose() const {
    const Transform& t = transform();
    const uint64_t stamp = t.PoseStamp();
    // The stamp speaks for the transform alone, while center_ and size_ feed the pose too:
    // whatever changes them must also make the kept stamp stale. The abs keeps half extents
    // positive under mirroring: size 2 at scale -3 gives 3.
    if (pose_.stamp != stamp) {
        const glm::quat rotation = t.rotation();
        pose_ = {stamp, t.TransformPoint(center_), rotation, glm::inverse(rotation),
                 glm::abs(size_ * t.lossyScale()) * 0.5f};
    }
    return pose_;
}

Bounds BoxCollider::bounds() const {
    const uint64_t stamp = transform().PoseStamp();
    if (kept_.stamp == stamp) return kept_.value;
    const WorldPose& pose = Pose();
    glm::mat3 axes = glm::mat3_cast(pose.rotation);
    const glm::vec3 h = pose.halfExtents;
    glm::vec3 e(0.f);
    // Each local axis adds its reach along the world axes. Half extents of 1 turned 45 degrees
    // about y reach .707 + .707 = 1.414 along x and z, and still 1 along y.
    for (int i = 0; i < 3; ++i) e += glm::abs(axes[i]) * h[i];
    kept_ = {stamp, {pose.center, e}};
    return kept_.value;
}

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // The pose once: each of its readers would check the transform's stamp again.
    const WorldPose& pose = Pose();
    // Moves the ray into the box's frame, centred on the origin. A rotation keeps lengths, so
    // distances found there hold in the world.
    glm::vec3 o = pose.inverse * (ray.origin - pose.center);
    glm::vec3 d = pose.inverse * ray.direction;
    const glm::vec3 h = pose.halfExtents;

    // tmin is the latest entry into the three slabs and tmax the earliest exit; the ray misses
    // once entry passes exit. From z = -5 heading along +z at a half extent of 1, the z slab gives
    // 4 and 6: a hit at 4 with normal -z.
    float tmin = -Physics::kInfinity, tmax = Physics::kInfinity;
    int axis = -1;
    float sign = 1.f;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this slab, where dividing would blow up: the ray is either outside it for
        // good or not limited by it.
        if (std::abs(d[i]) < 1e-8f) {
            if (std::abs(o[i]) > h[i]) return false;
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i];
        float t2 = (h[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = d[i] > 0.f ? -1.f : 1.f;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (axis < 0 || tmin < 0.f || tmin > maxDistance) return false;  // behind, inside or too far
    glm::vec3 n(0.f);
    n[axis] = sign;
    hit.collider = const_cast<BoxCollider*>(this);
    hit.distance = tmin;
    hit.point = ray.GetPoint(tmin);
    hit.normal = pose.rotation * n;
    return true;
}

glm::vec3 BoxCollider::ClosestPoint(const glm::vec3& p) const {
    glm::quat rot = worldRotation();
    glm::vec3 c = worldCenter();
    glm::vec3 h = worldHalfExtents();
    glm::vec3 local = glm::clamp(glm::inverse(rot) * (p - c), -h, h);
    return c + rot * local;
}

// ---- SphereCollider ----

glm::vec3 SphereCollider::worldCenter() const { return transform().TransformPoint(center_); }
// Takes the largest scale so the shape stays a sphere: radius .5 at scale (1, -3, 2) becomes 1.5.
float SphereCollider::worldRadius() const { return std::abs(radius_) * MaxAbs(transform().lossyScale()); }

Bounds SphereCollider::bounds() const {
    const uint64_t stamp = transform().PoseStamp();
    if (kept_.stamp != stamp) kept_ = {stamp, {worldCenter(), glm::vec3(worldRadius())}};
    return kept_.value;
}

bool SphereCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    glm::vec3 c = worldCenter();
    float r = worldRadius();
    glm::vec3 oc = ray.origin - c;
    // Solves t*t + 2*b*t + cc = 0, which holds only for a direction of unit length. Starting 5
    // before the centre of a sphere of radius 1: b = -5, cc = 24, disc = 1, so t = 4.
    float b = glm::dot(oc, ray.direction);
    float cc = glm::dot(oc, oc) - r * r;
    if (cc < 0.f) return false;  // starts inside
    float disc = b * b - cc;
    if (disc < 0.f) return false;
    float t = -b - std::sqrt(disc);
    if (t < 0.f || t > maxDistance) return false;
    hit.collider = const_cast<SphereCollider*>(this);
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    glm::vec3 n = hit.point - c;
    float len = glm::length(n);
    // With a radius of zero the hit point can be the centre itself, leaving no direction to
    // normalize.
    hit.normal = len > 0.f ? n / len : -ray.direction;
    return true;
}

glm::vec3 SphereCollider::ClosestPoint(const glm::vec3& p) const {
    glm::vec3 c = worldCenter();
    float r = worldRadius();
    glm::vec3 d = p - c;
    float len = glm::length(d);
    // Points inside come back unchanged, which also keeps a point at the centre from dividing by
    // zero.
    return len <= r ? p : c + d * (r / len);
}

}  // namespace engine
