/*
 * Sets or tweens the weight of blend shape 0, with each access guarded by HasShape so that a
 * missing renderer or a mesh without shapes is harmless.
 */
#include "level_play/objects/blend_shape_controller.h"

#include <utility>

BlendShapeController::BlendShapeController(engine::SkinnedMeshRenderer* renderer) : _renderer(renderer) { OnReset(); }

bool BlendShapeController::HasShape() const { return _renderer && _renderer->blendShapeCount() > 0; }

void BlendShapeController::OnReset() {
    if (HasShape()) _renderer->SetBlendShapeWeight(0, 0.f);
}

void BlendShapeController::UpdateBlendShape(float endVal, float t, std::function<void()> onComplete) {
    if (!HasShape()) return;
    // Read before the kill, which completes the old tween: interrupted at 25 on its way to 50, the
    // next tween still starts from 25.
    const float startVal = _renderer->GetBlendShapeWeight(0);
    _tween.Kill(true);
    // The tween holds its own reference, so it doesn't need this controller to stay alive.
    engine::Ref<engine::SkinnedMeshRenderer> renderer = _renderer;
    auto& tween = engine::Tweens::Value(startVal, endVal, t, [renderer](float v) {
        if (renderer) renderer->SetBlendShapeWeight(0, v);
    });
    tween.SetEase(engine::Ease::Linear).SetTarget(&_renderer->gameObject());
    if (onComplete) tween.OnComplete(std::move(onComplete));
    _tween = tween;
}

void BlendShapeController::UpdateBlendShapeInstant(float val) {
    if (HasShape()) _renderer->SetBlendShapeWeight(0, val);
}

float BlendShapeController::GetBlend() const { return HasShape() ? _renderer->GetBlendShapeWeight(0) : 0.f; }
