#include "engine/virtual_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/world.h"

namespace engine {

namespace {

uint64_t g_activations = 0;

float EaseInOut(float t) { return t * t * (3.f - 2.f * t); }

}  // namespace

// ---- VirtualCamera ----

Transform* VirtualCamera::follow() const {
    GameObject* go = follow_.get();
    return go ? &go->transform() : nullptr;
}

Transform* VirtualCamera::lookAt() const {
    GameObject* go = lookAt_.get();
    return go ? &go->transform() : nullptr;
}

void VirtualCamera::OnEnable() { activationOrder_ = ++g_activations; }

CameraState VirtualCamera::State() const {
    CameraState s;
    Transform* f = follow();
    s.position = f ? f->position() + followOffset_ : transform().position();
    s.rotation = transform().rotation();
    if (Transform* l = lookAt()) {
        glm::vec3 d = l->position() + lookAtOffset_ - s.position;
        float len = glm::length(d);
        if (len > 1e-6f) {
            d /= len;
            glm::vec3 up(0.f, 1.f, 0.f);
            if (std::abs(glm::dot(d, up)) > 0.9999f) up = glm::vec3(0.f, 0.f, 1.f);
            s.rotation = glm::quatLookAtLH(d, up);
        }
    }
    s.fieldOfView = fieldOfView_;
    return s;
}

// ---- CameraBrain ----

float CameraBrain::BlendProgress() const {
    if (!blending_ || blendDuration_ <= 0.f) return 1.f;
    return std::clamp(blendElapsed_ / blendDuration_, 0.f, 1.f);
}

VirtualCamera* CameraBrain::Pick() const {
    VirtualCamera* best = nullptr;
    gameObject().world().ForEachObjectOfType<VirtualCamera>([&](VirtualCamera* v) {
        if (!v->isActiveAndEnabled() || v->IsDestroying() || v->gameObject().IsDestroying()) return true;
        if (!best || v->priority() > best->priority() ||
            (v->priority() == best->priority() && v->activationOrder() > best->activationOrder()))
            best = v;
        return true;
    });
    return best;
}

CameraState CameraBrain::Current() const {
    CameraState s;
    s.position = transform().position();
    s.rotation = transform().rotation();
    if (Camera* cam = GetComponent<Camera>()) s.fieldOfView = cam->fieldOfView();
    return s;
}

void CameraBrain::Apply(const CameraState& s) {
    transform().SetPosition(s.position);
    transform().SetRotation(s.rotation);
    if (Camera* cam = GetComponent<Camera>()) cam->SetFieldOfView(s.fieldOfView);
}

void CameraBrain::LateUpdate() {
    VirtualCamera* best = Pick();
    VirtualCamera* outgoing = live_.get();
    if (best != outgoing) {
        live_ = best;
        // The first shot cuts; later changes blend from wherever the camera is, mid-blend included.
        blending_ = best && hadLive_ && defaultBlend_ > 0.f;
        blendElapsed_ = 0.f;
        blendDuration_ = defaultBlend_;
        from_ = Current();
        if (best) hadLive_ = true;
        cameraActivated.Invoke(best, outgoing);
    } else if (blending_) {
        blendElapsed_ += gameObject().world().time().deltaTime;
        if (blendElapsed_ >= blendDuration_) blending_ = false;
    }
    if (!best) return;

    CameraState to = best->State();
    if (!blending_) {
        Apply(to);
        return;
    }
    float t = EaseInOut(BlendProgress());
    Apply({glm::mix(from_.position, to.position, t), glm::slerp(from_.rotation, to.rotation, t),
           from_.fieldOfView + (to.fieldOfView - from_.fieldOfView) * t});
}

}  // namespace engine
