#pragma once
// A supersonic button in the lane. It counts as shielded, so a tip never breaks it outright:
// the tip's hit (one of its hits) presses it, which fires its shock ramps 15 units forward
// and sinks the button.
#include <vector>

#include "engine/animation_curve.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "level_play/objects/level_object_handler_base.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class ShockRampController;

class SuperSonicLevelObjectHandler : public LevelObjectHandlerBase {
public:
    inline static const glm::vec3 ButtonRest{0.f, 0.46f, 0.46f};
    inline static const glm::vec3 ButtonPressed{0.f, -2.f, 0.f};
    static constexpr float ButtonDuration = 0.5f;

    // Template set-up.
    void SetShockRamps(const std::vector<ShockRampController*>& ramps);
    void SetButton(engine::Transform* button);
    void SetEase(engine::AnimationCurve ease) { m_ease = std::move(ease); }

    void Initialize(LevelObject& levelObject) override;
    bool HasShield() override { return true; }
    float OnDecreasePower(float currentValue, uint64_t decreaseValue) override;
    void OnPowerZero() override;
    void OnPullStart() override;
    void OnReset() override;
    void OnDestroy() override;

    void ResetShockRamps();
    const std::vector<engine::Ref<ShockRampController>>& shockRamps() const { return m_shockRampControllers; }

private:
    void Show();

    std::vector<engine::Ref<ShockRampController>> m_shockRampControllers;
    engine::Ref<engine::GameObject> m_button;
    engine::AnimationCurve m_ease = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    engine::TweenRef _buttonTween;
};
