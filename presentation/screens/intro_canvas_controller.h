#pragma once
// The tap hint: a pulsing picture and finger that come up when the player has not touched
// the screen for a while. Until the player first dismisses it, it comes every
// FIRST_TUTORIAL_TIME seconds whatever the player does; afterwards only after
// AFK_TUTORIAL_TIME seconds without a touch. The timer runs whether the hint shows or not.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/tween.h"
#include "engine/ui_button.h"
#include "engine/world.h"
#include "presentation/canvas_controller.h"

class IntroCanvasController : public CanvasController {
public:
    // Set to 1 once the player has dismissed the hint.
    static constexpr const char* Pref = "on_tutorial_shown";
    static constexpr const char* Caption = "Merge equal hooks, then tap THROW!";
    // Over the HUD, under every screen that opens over the game.
    static constexpr int SortingOrder = 8;

    // Reads the remote hint times, keeping the field values as defaults.
    void Awake() override;
    void FixedUpdate() override;
    // Restarts both pulses; onAction is not kept.
    void Show(ScreenCallback onAction = nullptr) override;
    // The picture pulse runs on until the next Show; the finger stops.
    void Hide() override;

    // Scene set-up; the finger's size now is the size each Show starts it from.
    void SetParts(engine::Button* button, engine::RectTransform* image, engine::RectTransform* finger,
                  engine::GameObject* fingerParticle, glm::vec2 imageTargetSize, glm::vec2 fingerTargetSize);
    // The hidden hint under root: a captioned banner, its button "IntroTapButton" over it.
    static IntroCanvasController* Create(engine::World& world, engine::Transform& root);

    float currentTime() const { return _currentTime; }
    float firstTutorialTime() const { return _firstTutorialTime; }
    float afkTutorialTime() const { return _afkTutorialTime; }
    engine::Button* button() const { return Button.get(); }

private:
    void Dismiss();

    engine::Ref<engine::Button> Button;
    engine::Ref<engine::RectTransform> Image;
    engine::Ref<engine::RectTransform> Finger;
    engine::Ref<engine::GameObject> FingerParticle;
    glm::vec2 FingerTargetSize{0.f};
    glm::vec2 ImageTargetSize{0.f};
    glm::vec2 _initialSize{0.f};
    engine::TweenRef _animationTweenImage;
    engine::TweenRef _animationTween;
    bool _fingerState = false;
    float _currentTime = 0.f;
    float _firstTutorialTime = 10.f;
    float _afkTutorialTime = 120.f;
};
