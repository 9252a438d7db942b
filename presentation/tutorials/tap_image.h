#pragma once
// The spotlight's finger: it pulses its size towards a target and back, and flashes its tap
// effect on every second pass.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/tween.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

class TapImage : public engine::Component {
public:
    static constexpr float PulseSeconds = 0.5f;
    static constexpr float FlashSeconds = 0.1f;

    // Scene set-up, before the component wakes.
    void SetParts(engine::RectTransform* finger, engine::GameObject* fingerParticle, glm::vec2 fingerTargetSize);

    void PlayAnimation();
    // Tweens off, effect off, finger back to its size at wake-up.
    void StopAnimation();
    // Moves the object so the finger lands on the screen point.
    void SetPosition(glm::vec2 screenPoint);
    void SetActive(bool active);

    engine::RectTransform* finger() const { return m_finger.get(); }
    bool isPlaying() const { return _animationTween.IsActive(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnHalfCycle();

    engine::Ref<engine::RectTransform> m_finger;
    engine::Ref<engine::GameObject> m_fingerParticle;
    glm::vec2 m_fingerTargetSize{0.f};
    glm::vec2 _initialSize{0.f};
    bool _fingerState = false;
    engine::TweenRef _animationTween;
    engine::TweenRef _delayTween;
};
