#pragma once
// The view into the scene. Camera space is left-handed with +z forward, like the world;
// screen points are pixels from the bottom-left corner, viewport points run 0..1.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/physics.h"

namespace engine {

class Camera : public Component {
public:
    // The first active, enabled camera tagged "MainCamera", else the first active, enabled one.
    static Camera* main();

    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float deg) { fieldOfView_ = deg; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float d) { far_ = d; }
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool on) { orthographic_ = on; }
    float orthographicSize() const { return orthoSize_; }  // half the view height in world units
    void SetOrthographicSize(float s) { orthoSize_ = s; }
    float aspect() const;  // screen width over height

    // How the view is cleared before anything is drawn: the sky, or one colour.
    enum class ClearFlags { Skybox, SolidColor };
    ClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(ClearFlags flags) { clearFlags_ = flags; }
    // RGBA 0..1; used with SolidColor.
    glm::vec4 backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const glm::vec4& colour) { backgroundColor_ = colour; }

    // World to camera space: no scale, +z forward.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 cameraToWorldMatrix() const;
    // Camera space to clip space, depth -1 at the near plane to 1 at the far plane.
    glm::mat4 projectionMatrix() const;

    // Starts on the near plane.
    Ray ScreenPointToRay(const glm::vec2& screenPoint) const;
    // z is the depth along forward in world units.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;

private:
    float fieldOfView_ = 60.f;
    float near_ = 0.3f;
    float far_ = 1000.f;
    bool orthographic_ = false;
    float orthoSize_ = 5.f;
    ClearFlags clearFlags_ = ClearFlags::Skybox;
    glm::vec4 backgroundColor_{0.f, 0.f, 0.f, 1.f};
    // worldToCameraMatrix for the pose it was last asked at: a board's drop projects from
    // the same pose once a cell.
    mutable glm::vec3 viewPosition_{0.f};
    mutable glm::quat viewRotation_{1.f, 0.f, 0.f, 0.f};
    mutable glm::mat4 view_{1.f};
    mutable bool viewKept_ = false;
};

}  // namespace engine
