#pragma once
// How a camera clears the view before drawing. engine::Camera does not carry this yet, so
// the game keeps it in a component on the camera's object.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/camera.h"
#include "engine/component.h"

enum class CameraClearFlags { Skybox, SolidColor };

class CameraBackground : public engine::Component {
public:
    // The camera's background component, added on first use.
    static CameraBackground& Of(engine::Camera& camera);

    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    // RGBA 0..1; used when the clear flags are SolidColor.
    glm::vec4 backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const glm::vec4& colour) { backgroundColor_ = colour; }

private:
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor_{0.f, 0.f, 0.f, 1.f};
};
