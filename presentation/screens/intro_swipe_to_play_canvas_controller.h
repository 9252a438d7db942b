#pragma once
// The swipe-to-play finger: slides back and forth until its button is pressed.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/tween.h"
#include "engine/ui_button.h"
#include "engine/world.h"
#include "presentation/canvas_controller.h"

class IntroSwipeToPlayCanvasController : public CanvasController {
public:
    void Awake() override;
    // onAction runs on the button's press, before the hide.
    void Show(ScreenCallback onAction = nullptr) override;

    // Scene set-up; the finger's position now is where each Show starts it.
    void SetParts(engine::Button* actionButton, engine::RectTransform* finger, glm::vec2 fingerTargetPosition);
    // The hidden screen with its button "SwipeToPlayButton", under root.
    static IntroSwipeToPlayCanvasController* Create(engine::World& world, engine::Transform& root);

private:
    engine::Ref<engine::Button> ActionButton;
    engine::Ref<engine::RectTransform> Finger;
    glm::vec2 FingerTargetPosition{0.f};
    glm::vec2 _initialPosition{0.f};
    engine::TweenRef _animationTween;
};
