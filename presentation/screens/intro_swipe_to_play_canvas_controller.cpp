/*
 * Shows a finger sliding between two points behind which a screen-wide button waits for a press.
 * Create builds the parts and SetParts stores them with the finger's start; Show then restarts the
 * slide and ties the caller's action to the button. The press runs that action and hides the
 * screen.
 */
#include "presentation/screens/intro_swipe_to_play_canvas_controller.h"

#include <utility>

#include "engine/ui_tweens.h"
#include "presentation/screen_parts.h"

void IntroSwipeToPlayCanvasController::Awake() {
    // SetParts records the start as well, so it is known whichever of the two runs first.
    if (Finger) _initialPosition = Finger->anchoredPosition();
    Init();
}

void IntroSwipeToPlayCanvasController::Show(ScreenCallback onAction) {
    // Back to the start first, because the new tween leaves from where the finger stands; a
    // repeated Show would otherwise slide from the middle.
    if (Finger) Finger->SetAnchoredPosition(_initialPosition);
    _animationTween.Kill(false);
    if (Finger) {
        _animationTween = engine::UiTweens::AnchorPosTo(*Finger, FingerTargetPosition, 1.15f)
                              .SetEase(engine::Ease::InOutSine)
                              .SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (ActionButton) {
        // Without this a second Show would add a listener and one press would run both actions.
        ActionButton->onClick.RemoveAllListeners();
        engine::Ref<IntroSwipeToPlayCanvasController> self(this);
        ActionButton->onClick.AddListener([self, onAction = std::move(onAction)] {
            if (onAction) onAction();
            // The action may have destroyed the screen, so the reference is checked after it has
            // run.
            if (self) self->Hide();
        });
    }
    // The base gets no callback because the button's listener already owns it.
    CanvasController::Show(nullptr);
}

void IntroSwipeToPlayCanvasController::SetParts(engine::Button* actionButton, engine::RectTransform* finger,
                                                glm::vec2 fingerTargetPosition) {
    ActionButton = actionButton;
    Finger = finger;
    FingerTargetPosition = fingerTargetPosition;
    if (finger) _initialPosition = finger->anchoredPosition();
}

IntroSwipeToPlayCanvasController* IntroSwipeToPlayCanvasController::Create(engine::World& world,
                                                                          engine::Transform& root) {
    engine::GameObject* go = ScreenParts::HiddenScreenObject(world, root, "IntroSwipeToPlayCanvas", 30);
    auto& t = go->transform();
    // Transparent and 1080 by 1920, so a press anywhere on that area counts.
    engine::Button* button = ScreenParts::AddButton(world, t, "SwipeToPlayButton", {0.f, 0.f}, {1080.f, 1920.f}, "",
                                                    {1.f, 1.f, 1.f, 0.f});
    ScreenParts::AddText(world, t, "SwipeToPlayText", {0.f, -200.f}, {900.f, 120.f}, "SWIPE TO PLAY", 64);
    engine::Image* finger =
        ScreenParts::AddImage(world, t, "SwipeFinger", {-250.f, -400.f}, {160.f, 160.f}, {1.f, 0.9f, 0.8f, 1.f}, "finger");
    // The finger is drawn over the button and must not catch the press meant for it.
    finger->SetRaycastTarget(false);
    auto* screen = go->AddComponent<IntroSwipeToPlayCanvasController>();
    screen->SetParts(button, finger->rectTransform(), {250.f, -400.f});
    return screen;
}
