/*
 * Projects points through a camera from a kept copy of its matrices, lens, eye and forward
 * direction. Each public call taking a camera runs Keep first, which refills the copy when the
 * camera, its pose stamp, the screen size or a setting differs from the key. The const projections
 * then read just that copy, so they are right only after Keep. SeenOnFloor chains them: world
 * point to screen, screen point to ray, ray to floor plane.
 */
#include "engine/camera_sight.h"

#include <cstring>

#include "engine/screen.h"
#include "engine/transform.h"

namespace engine {

namespace {
// Stricter than == as a key: 0.f and -0.f differ, while a NaN matches itself.
uint32_t Bits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}
}  // namespace

CameraSight& CameraSight::Shared() {
    static CameraSight sight;
    return sight;
}

void CameraSight::Keep(const Camera& camera) {
    const Transform& pose = camera.transform();
    const uint64_t stamp = pose.PoseStamp();
    const int width = Screen::width();
    const int height = Screen::height();
    // Aspect needs no entry of its own, since it follows the screen size. A setting that a
    // projection newly reads must join both this test and the stores below, or stale answers come
    // back.
    if (camera_.get() == &camera && poseStamp_ == stamp && width_ == width && height_ == height &&
        fieldOfViewBits_ == Bits(camera.fieldOfView()) && nearBits_ == Bits(camera.nearClipPlane()) &&
        orthographic_ == camera.orthographic() && orthoSizeBits_ == Bits(camera.orthographicSize()))
        return;
    camera_ = &camera;
    poseStamp_ = stamp;
    width_ = width;
    height_ = height;
    fieldOfViewBits_ = Bits(camera.fieldOfView());
    nearBits_ = Bits(camera.nearClipPlane());
    orthographic_ = camera.orthographic();
    orthoSizeBits_ = Bits(camera.orthographicSize());
    lens_ = camera_projection::LensOf(camera);
    near_ = camera.nearClipPlane();
    view_ = camera.worldToCameraMatrix();
    toWorld_ = camera.cameraToWorldMatrix();
    eye_ = pose.position();
    forward_ = pose.forward();
}

glm::vec3 CameraSight::ScreenPoint(const glm::vec3& world) const {
    const glm::vec3 p = glm::vec3(view_ * glm::vec4(world, 1.f));
    const glm::vec3 v = camera_projection::ViewToViewport(p, lens_);
    return {v.x * static_cast<float>(width_), v.y * static_cast<float>(height_), v.z};
}

glm::vec3 CameraSight::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec3 viewport{screen.x / static_cast<float>(width_), screen.y / static_cast<float>(height_), screen.z};
    const glm::vec3 local = camera_projection::ViewportToView(viewport, lens_);
    return glm::vec3(toWorld_ * glm::vec4(local, 1.f));
}

Ray CameraSight::RayThrough(const glm::vec2& screenPoint) const {
    // Orthographic rays all run along forward, and only their origin on the near plane differs.
    if (orthographic_) return Ray(ScreenToWorldPoint({screenPoint, near_}), forward_);
    // The step reaches depth 1, so step * near_ ends at depth near_ for off-centre points too.
    const glm::vec3 step = ScreenToWorldPoint({screenPoint, 1.f}) - eye_;
    return Ray(eye_ + step * near_, step);
}

glm::vec3 CameraSight::WorldToScreenPoint(const Camera& camera, const glm::vec3& world) {
    Keep(camera);
    return ScreenPoint(world);
}

Ray CameraSight::ScreenPointToRay(const Camera& camera, const glm::vec2& screenPoint) {
    Keep(camera);
    return RayThrough(screenPoint);
}

[[gnu::hot]] glm::vec3 CameraSight::SeenOnFloor(const Camera& camera, const glm::vec3& world, float floorHeight) {
    Keep(camera);
    const glm::vec3 screen = ScreenPoint(world);
    // Written as a negation so that a NaN depth also returns here, along with zero and negative
    // ones.
    if (!(screen.z > 0.f)) return world;
    const Ray sight = RayThrough({screen.x, screen.y});
    // The floor plane for the height asked last: the cells of a board share one.
    if (!floorKept_ || floorBits_ != Bits(floorHeight)) {
        floor_ = Plane(glm::vec3(0.f, 1.f, 0.f), glm::vec3(0.f, floorHeight, 0.f));
        floorBits_ = Bits(floorHeight);
        floorKept_ = true;
    }
    float enter = 0.f;
    if (!floor_.Raycast(sight, enter)) return world;
    return sight.GetPoint(enter);
}

}  // namespace engine
