#pragma once
// The dent of a vehicle body: drives the weight (0..100) of blend shape 0 of its renderer.
#include <functional>

#include "engine/object.h"
#include "engine/renderer.h"
#include "engine/tween.h"

class BlendShapeController {
public:
    explicit BlendShapeController(engine::SkinnedMeshRenderer* renderer);

    void OnReset();
    // Tweens the weight linearly from its current value to endVal over t seconds; a running
    // tween is completed first. A mesh without blend shapes ignores the call, onComplete too.
    void UpdateBlendShape(float endVal, float t, std::function<void()> onComplete = nullptr);
    void UpdateBlendShapeInstant(float val);
    float GetBlend() const;

private:
    bool HasShape() const;

    engine::Ref<engine::SkinnedMeshRenderer> _renderer;
    engine::TweenRef _tween;
};
