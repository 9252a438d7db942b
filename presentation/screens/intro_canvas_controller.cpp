/*
 * Runs the tap hint with a timer, two looping size tweens and one button. FixedUpdate counts up to
 * a limit chosen by the saved Pref and calls Show, which restarts the tweens and wires the button
 * to Dismiss; Dismiss clears the timer, saves Pref and hides. Create builds the objects and passes
 * them to SetParts, which also records the finger size that Show restores. Callbacks hold Refs and
 * test them, since a tween or click may fire after its object is gone.
 */
#include "presentation/screens/intro_canvas_controller.h"

#include "engine/input.h"
#include "engine/time.h"
#include "engine/ui_tweens.h"
#include "foundation/remote_config_utility.h"
#include "foundation/vesk_pref_adapter.h"
#include "presentation/screen_parts.h"

void IntroCanvasController::Awake() {
    auto& remote = RemoteConfigUtility::GetInstance();
    _firstTutorialTime = remote.GetRemoteWithKey(RemoteKey::FIRST_TUTORIAL_TIME, _firstTutorialTime, true);
    _afkTutorialTime = remote.GetRemoteWithKey(RemoteKey::AFK_TUTORIAL_TIME, _afkTutorialTime, true);
    Init();
    // Create adds the component before it calls SetParts, so Finger can still be unset here;
    // SetParts records the size too.
    if (Finger) _initialSize = Finger->sizeDelta();
}

void IntroCanvasController::FixedUpdate() {
    float limit = _firstTutorialTime;
    // Before the first dismissal the hint comes on time whatever the player does.
    if (VeskPrefAdapter::GetInt(Pref, 0) != 0) {
        limit = _afkTutorialTime;
        // Returning before the time is added keeps the timer at zero for as long as the press
        // lasts, so the count starts at release.
        if (engine::Input::GetMouseButton(0)) {
            _currentTime = 0.f;
            return;
        }
    }
    _currentTime += engine::Time::fixedDeltaTime();
    // The timer also runs while the hint is up, so Show can be called on a visible hint and has to
    // cope with being repeated.
    if (limit < _currentTime) {
        Show(nullptr);
        _currentTime = 0.f;
    }
}

void IntroCanvasController::Show(ScreenCallback /*onAction*/) {
    // The old pulse may have stopped midway. Without this reset the new tween would start from
    // that size and swing over a smaller range.
    if (Finger) Finger->SetSizeDelta(_initialSize);
    _animationTweenImage.Kill(false);
    _animationTween.Kill(false);
    if (Image) {
        _animationTweenImage = engine::UiTweens::SizeTo(*Image, ImageTargetSize, 0.5f)
                                   .SetEase(engine::Ease::Linear)
                                   .SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (Finger) {
        engine::Ref<IntroCanvasController> self(this);
        _animationTween = engine::UiTweens::SizeTo(*Finger, FingerTargetSize, 0.5f)
                              .SetEase(engine::Ease::Linear)
                              .SetLoops(-1, engine::LoopType::Yoyo)
                              .OnStepComplete([self] {
                                  if (!self) return;
                                  // A short flash of the tap on every second pass.
                                  self->_fingerState = !self->_fingerState;
                                  engine::Ref<engine::GameObject> particle = self->FingerParticle;
                                  if (!particle) return;
                                  particle->SetActive(self->_fingerState);
                                  engine::Tweens::DelayedCall(0.1f, [particle] {
                                      if (particle) particle->SetActive(false);
                                  }).SetTarget(particle.get());
                              });
    }
    if (Button) {
        // Show runs many times on the same button; without clearing, listeners would pile up and
        // one tap would call Dismiss repeatedly. It also drops listeners added elsewhere.
        Button->onClick.RemoveAllListeners();
        engine::Ref<IntroCanvasController> self(this);
        Button->onClick.AddListener([self] {
            if (self) self->Dismiss();
        });
    }
    CanvasController::Show(nullptr);
}

void IntroCanvasController::Dismiss() {
    _currentTime = 0.f;
    // From here on FixedUpdate uses the longer idle limit and lets touches reset the timer.
    VeskPrefAdapter::SetInt(Pref, 1);
    Hide();
}

void IntroCanvasController::Hide() {
    CanvasController::Hide();
    _animationTween.Kill(false);
}

void IntroCanvasController::SetParts(engine::Button* button, engine::RectTransform* image,
                                     engine::RectTransform* finger, engine::GameObject* fingerParticle,
                                     glm::vec2 imageTargetSize, glm::vec2 fingerTargetSize) {
    Button = button;
    Image = image;
    Finger = finger;
    FingerParticle = fingerParticle;
    ImageTargetSize = imageTargetSize;
    FingerTargetSize = fingerTargetSize;
    if (finger) _initialSize = finger->sizeDelta();
}

IntroCanvasController* IntroCanvasController::Create(engine::World& world, engine::Transform& root) {
    engine::GameObject* go = ScreenParts::HiddenScreenObject(world, root, "IntroCanvas", SortingOrder);
    auto& t = go->transform();
    // A banner on the board's base, between the board's near edge and the buy and throw
    // buttons: it covers neither the lane nor the board, and only the banner takes the tap
    // that closes it.
    const glm::vec2 at(0.f, -580.f);
    const glm::vec2 size(760.f, 120.f);
    // Fully transparent, so it only catches taps; the visible banner of the same size has its
    // raycast off and lets them through.
    engine::Button* button = ScreenParts::AddButton(world, t, "IntroTapButton", at, size, "", {1.f, 1.f, 1.f, 0.f});
    engine::Image* image =
        ScreenParts::AddImage(world, t, "IntroImage", at, size, {0.08f, 0.1f, 0.16f, 0.9f}, "tap_hint");
    image->SetRaycastTarget(false);
    ScreenParts::AddText(world, image->transform(), "IntroText", {-40.f, 0.f}, {640.f, 110.f}, Caption, 46);
    // The finger taps towards the throw button below the banner's right end.
    engine::Image* finger = ScreenParts::AddImage(world, t, "IntroFinger", at + glm::vec2(330.f, -40.f),
                                                  {110.f, 110.f}, {1.f, 0.85f, 0.7f, 1.f}, "finger");
    finger->SetRaycastTarget(false);
    engine::Image* flash = ScreenParts::AddImage(world, finger->transform(), "IntroFingerParticle", {0.f, -50.f},
                                                 {80.f, 80.f}, {1.f, 1.f, 1.f, 0.7f});
    flash->SetRaycastTarget(false);
    flash->gameObject().SetActive(false);
    auto* hint = go->AddComponent<IntroCanvasController>();
    // The banner grows from 760 x 120 to 790 x 132 while the finger shrinks from 110 to 90, both
    // over the same half second.
    hint->SetParts(button, image->rectTransform(), finger->rectTransform(), &flash->gameObject(),
                   size + glm::vec2(30.f, 12.f), {90.f, 90.f});
    return hint;
}
