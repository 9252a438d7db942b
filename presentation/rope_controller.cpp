/*
 * Stretches a rope mesh along z to keep up with the hook's tip. Awake records the rope's start
 * scale and the tip's start position, and Update works out the z scale from these two and the
 * tip's current position. ResetStartPos moves the recorded start when the hook is placed anew;
 * otherwise that move would count as rope length.
 */
#include "presentation/rope_controller.h"

#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/transform.h"

namespace {
// The rope leaves the hook a little behind its centre.
constexpr float kRopeLocalZ = -0.3f;
// Made once: every hook's set-up colours its rope.
const std::string kBaseColor = "_BaseColor";
}  // namespace

void RopeController::SetTip(engine::Transform* tip) { m_tip = tip ? &tip->gameObject() : nullptr; }

void RopeController::SetOptimizedRope(engine::Transform* rope) {
    m_optimizedRope = rope ? &rope->gameObject() : nullptr;
}

engine::Transform* RopeController::optimizedRope() const {
    engine::GameObject* rope = m_optimizedRope.get();
    return rope ? &rope->transform() : nullptr;
}

void RopeController::Awake() {
    engine::Transform* rope = optimizedRope();
    if (!rope) return;
    // Read before Update first changes z; taken later, it would include the stretch.
    _startScale = rope->localScale();
    if (engine::GameObject* tip = m_tip.get()) _tipPos = tip->transform().position();
    _optimizedRopeRenderer = rope->gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    glm::vec3 p = rope->localPosition();
    p.z = kRopeLocalZ;
    rope->SetLocalPosition(p);
    rope->SetLocalEulerAngles(glm::vec3(0.f));
}

void RopeController::Start() { SetOptimizeMode(); }

void RopeController::Update() {
    engine::Transform* rope = optimizedRope();
    if (!rope || !m_tip) return;
    glm::vec3 scale = rope->localScale();
    // Built from the recorded scale, not the current one, so the stretch does not add up over
    // frames. A start scale of 1 and a tip 3 units away in either direction give 1 + 2 * 3 = 7.
    scale.z = _startScale.z + 2.f * std::abs(_tipPos.z - m_tip->transform().position().z);
    rope->SetLocalScale(scale);
}

[[gnu::hot]] void RopeController::ResetStartPos() {
    if (engine::GameObject* tip = m_tip.get()) _tipPos = tip->transform().position();
}

void RopeController::ResetStartPos(const engine::GameObject& tip, const glm::vec3& tipPosition) {
    // A position read from some other object is ignored, and this rope's own tip is read instead.
    if (m_tip.get() == &tip)
        _tipPos = tipPosition;
    else
        ResetStartPos();
}

void RopeController::SetColor(const glm::vec4& color) {
    engine::MeshRenderer* renderer = _optimizedRopeRenderer.get();
    // No renderer is known until Awake has found one, so a colour set earlier is dropped.
    if (!renderer) return;
    // The renderer's own material, so other hooks keep their colours.
    auto material = renderer->material();
    material->color = color;
    material->SetColor(kBaseColor, color);
}

void RopeController::NewOffsetSet(const glm::vec3& offset) {
    engine::Transform* rope = optimizedRope();
    if (!rope) return;
    glm::vec3 p = rope->localPosition();
    // Only x follows the offset; z keeps the value Awake gave it.
    p.x = offset.x;
    rope->SetLocalPosition(p);
}

void RopeController::SetOptimizeMode() {
    if (engine::GameObject* rope = m_optimizedRope.get()) rope->SetActive(true);
    _optimizeMode = true;
}
