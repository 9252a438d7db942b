/*
 * Pulses a finger's size between its base and a target size and flashes a particle object in time
 * with it. PlayAnimation starts an endless back-and-forth tween whose step completions call
 * OnHalfCycle, and that schedules the particle's switch-off. StopAnimation undoes both.
 */
#include "presentation/tutorials/tap_image.h"

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/ui_tweens.h"
#include "presentation/screen_points.h"

void TapImage::SetParts(engine::RectTransform* finger, engine::GameObject* fingerParticle, glm::vec2 fingerTargetSize) {
    m_finger = finger;
    m_fingerParticle = fingerParticle;
    m_fingerTargetSize = fingerTargetSize;
    // Recorded here and in Awake, so the base size is known whichever of the two has the finger
    // first.
    if (finger) _initialSize = finger->sizeDelta();
}

void TapImage::Awake() {
    if (m_finger) _initialSize = m_finger->sizeDelta();
}

void TapImage::OnDestroy() {
    _animationTween.Kill(false);
    _delayTween.Kill(false);
}

void TapImage::PlayAnimation() {
    // Restores the base size first; a restart in mid-pulse would otherwise take a half-grown
    // finger as its starting size.
    StopAnimation();
    if (!m_finger) return;
    engine::Ref<TapImage> self(this);
    _animationTween = engine::UiTweens::SizeTo(*m_finger, m_fingerTargetSize, PulseSeconds)
                          .SetEase(engine::Ease::Linear)
                          .SetLoops(-1, engine::LoopType::Yoyo)
                          .OnStepComplete([self] {
                              if (self) self->OnHalfCycle();
                          });
}

// The flash comes on every second pass and goes off shortly after each; a newer pass
// cancels the pending switch-off.
void TapImage::OnHalfCycle() {
    _fingerState = !_fingerState;
    // The delayed call captures this reference instead of the component and tests it before use.
    engine::Ref<engine::GameObject> particle = m_fingerParticle;
    if (particle && _fingerState) particle->SetActive(true);
    _delayTween.Kill(false);
    _delayTween = engine::Tweens::DelayedCall(FlashSeconds, [particle] {
        if (particle) particle->SetActive(false);
    });
}

void TapImage::StopAnimation() {
    _animationTween.Kill(false);
    _delayTween.Kill(false);
    if (m_fingerParticle) m_fingerParticle->SetActive(false);
    if (m_finger) m_finger->SetSizeDelta(_initialSize);
}

void TapImage::SetPosition(glm::vec2 screenPoint) {
    if (auto* rect = GetComponent<engine::RectTransform>()) ScreenPoints::PlacePivotAt(*rect, screenPoint);
}

void TapImage::SetActive(bool active) { gameObject().SetActive(active); }
