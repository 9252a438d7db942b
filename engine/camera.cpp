/*
 * Picks the main camera and converts points between world, viewport and screen. Screen conversions
 * scale the viewport ones by the screen size, and those pass through camera space, where
 * camera_projection applies the lens. The pose matrices and the main camera are kept between calls
 * and worked out again when what they depend on has changed, while the projection matrix is built
 * afresh at each call.
 */
#include "engine/camera.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera_projection.h"
#include "engine/screen.h"
#include "engine/world.h"

namespace engine {

namespace {

// The last answer of main(): a drop asks once a cell, a frame asks hundreds of times, and
// the cameras rarely change.
struct MainCameraAnswer {
    const World* world = nullptr;
    // The activity count when the search ran; a different count now forces a new search.
    uint64_t activityChanges = 0;
    Ref<Camera> camera;
};
MainCameraAnswer g_mainCamera;

Camera* FindMainCamera(World* w) {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    w->ForEachObjectOfType<Camera>([&](Camera* c) {
        if (!c->isActiveAndEnabled() || c->IsDestroying()) return true;
        if (c->gameObject().tag() == "MainCamera") tagged = c;
        if (!first) first = c;
        // Returning false ends the walk, so the first tagged camera wins; until one turns up, the
        // walk goes on past the untagged first.
        return !tagged;
    });
    return tagged ? tagged : first;
}

}  // namespace

Camera* Camera::main() {
    World* w = World::CurrentOrNull();
    if (!w) return nullptr;
    const uint64_t changes = Object::activityChangeCount();
    if (g_mainCamera.world != w || g_mainCamera.activityChanges != changes) {
        // A null result is kept as well, so a world with no usable camera is not searched again
        // until the count changes.
        g_mainCamera.camera = FindMainCamera(w);
        g_mainCamera.world = w;
        g_mainCamera.activityChanges = changes;
    }
    return g_mainCamera.camera.get();
}

float Camera::aspect() const {
    int h = Screen::height();
    // A screen without height gives 1 instead of dividing by zero.
    return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.f;
}

glm::mat4 Camera::cameraToWorldMatrix() const {
    // Kept for the last pose by its bits: every screen ray asks it, and a camera seldom moves.
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
    };
    // Shared by all cameras on a thread, which works because the matrix depends on the pose alone.
    // Cameras asked in turn replace each other's entry.
    thread_local Pose kept{};
    thread_local glm::mat4 keptMatrix{1.f};
    thread_local bool has = false;
    const Pose pose{transform().position(), transform().rotation()};
    // The flag is needed because kept starts zeroed and must not match before a matrix has been
    // built.
    if (!has || std::memcmp(&pose, &kept, sizeof pose) != 0) {
        keptMatrix = glm::translate(glm::mat4(1.f), pose.position) * glm::mat4_cast(pose.rotation);
        kept = pose;
        has = true;
    }
    return keptMatrix;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const glm::vec3 position = transform().position();
    const glm::quat rotation = transform().rotation();
    // Kept per camera, unlike the matrix above, and compared by value: a NaN in the pose never
    // equals itself, so the view is then rebuilt each time.
    if (!viewKept_ || position != viewPosition_ || rotation != viewRotation_) {
        view_ = glm::inverse(glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(rotation));
        viewPosition_ = position;
        viewRotation_ = rotation;
        viewKept_ = true;
    }
    return view_;
}

glm::mat4 Camera::projectionMatrix() const {
    float a = aspect();
    if (orthographic_)
        return glm::orthoLH_NO(-orthoSize_ * a, orthoSize_ * a, -orthoSize_, orthoSize_, near_, far_);
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), a, near_, far_);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 p = glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.f));
    return camera_projection::ViewToViewport(p, camera_projection::LensOf(*this));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const glm::vec3 local = camera_projection::ViewportToView(viewport, camera_projection::LensOf(*this));
    return glm::vec3(cameraToWorldMatrix() * glm::vec4(local, 1.f));
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(
        {screen.x / static_cast<float>(Screen::width()), screen.y / static_cast<float>(Screen::height()), screen.z});
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPoint) const {
    // Orthographic rays are parallel, so only the origin depends on the screen point.
    if (orthographic_) return Ray(ScreenToWorldPoint({screenPoint, near_}), transform().forward());
    // Through the point one unit deep, so a zero near plane still has a direction.
    glm::vec3 eye = transform().position();
    glm::vec3 step = ScreenToWorldPoint({screenPoint, 1.f}) - eye;
    // The step is one unit deep along forward, so scaling it by near_ lands on the near plane: a
    // camera-space step of (0.5, 0, 1) with near 0.3 starts at (0.15, 0, 0.3).
    return Ray(eye + step * near_, step);
}

}  // namespace engine
