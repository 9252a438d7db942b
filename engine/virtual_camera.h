#pragma once
// Virtual cameras are candidate shots; the CameraBrain on the real camera goes live on the
// best one each LateUpdate and blends when that changes.
#include <cstdint>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/component.h"
#include "engine/event.h"

namespace engine {

struct CameraState {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    float fieldOfView = 60.f;
};

class VirtualCamera : public Component {
public:
    int priority() const { return priority_; }
    void SetPriority(int p) { priority_ = p; }
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float deg) { fieldOfView_ = deg; }

    // Without a follow target the shot sits at this object's position; the offset is in world space.
    Transform* follow() const;
    void SetFollow(Transform* target) { follow_ = target ? &target->gameObject() : nullptr; }
    glm::vec3 followOffset() const { return followOffset_; }
    void SetFollowOffset(const glm::vec3& o) { followOffset_ = o; }
    // Without a look-at target the shot keeps this object's rotation.
    Transform* lookAt() const;
    void SetLookAt(Transform* target) { lookAt_ = target ? &target->gameObject() : nullptr; }
    glm::vec3 lookAtOffset() const { return lookAtOffset_; }
    void SetLookAtOffset(const glm::vec3& o) { lookAtOffset_ = o; }

    // Where the camera would be if this shot were live now.
    CameraState State() const;
    // Grows each time a virtual camera is enabled: breaks priority ties, latest wins.
    uint64_t activationOrder() const { return activationOrder_; }

protected:
    // Subclasses overriding this must call it.
    void OnEnable() override;

private:
    int priority_ = 10;
    float fieldOfView_ = 60.f;
    Ref<GameObject> follow_;
    Ref<GameObject> lookAt_;
    glm::vec3 followOffset_{0.f};
    glm::vec3 lookAtOffset_{0.f};
    uint64_t activationOrder_ = 0;
};

class CameraBrain : public Component {
public:
    float defaultBlendSeconds() const { return defaultBlend_; }
    void SetDefaultBlendSeconds(float s) { defaultBlend_ = s < 0.f ? 0.f : s; }

    VirtualCamera* ActiveVirtualCamera() const { return live_.get(); }
    bool IsBlending() const { return blending_; }
    // Share of the blend time gone, 0..1 (1 when not blending); the motion is eased on top.
    float BlendProgress() const;

    // (incoming, outgoing); either may be null.
    Event<VirtualCamera*, VirtualCamera*> cameraActivated;

    void LateUpdate() override;

private:
    VirtualCamera* Pick() const;
    CameraState Current() const;
    void Apply(const CameraState& s);

    float defaultBlend_ = 2.f;
    Ref<VirtualCamera> live_;
    bool hadLive_ = false;
    bool blending_ = false;
    float blendElapsed_ = 0.f;
    float blendDuration_ = 0.f;
    CameraState from_;
};

}  // namespace engine
