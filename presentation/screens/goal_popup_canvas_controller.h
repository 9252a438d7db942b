#pragma once
// The pop-up that tells the player how many level-end boxes a level needs. It pops in
// (scale 0 to 1) and stays until its button is pressed; the press hides it and then runs
// the level's continuation, once.
#include <string>

#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui_button.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "presentation/canvas_controller.h"

class GoalPopupCanvasController : public CanvasController {
public:
    static constexpr float ScaleDuration = 0.3f;
    static constexpr const char* GoalColour = "#88869BFF";
    static constexpr const char* CountColour = "#E95858FF";

    // level is not shown; goalCount is the number of boxes to collect.
    void Show(int level, int goalCount, ScreenCallback onComplete);
    using CanvasController::Show;
    void SetText(int goalCount);
    void SetButton(ScreenCallback onComplete);

    // "Collect minimum" and "{n} box"/"{n} boxes", each in its colour, on two lines.
    static std::string GoalText(int goalCount);

    // Scene set-up.
    void SetParts(engine::Text* levelText, engine::Text* goalCountText, engine::Button* skipButton);
    // The hidden pop-up with its texts and its button "GoalPopupButton", under root.
    static GoalPopupCanvasController* Create(engine::World& world, engine::Transform& root);

    engine::Text* goalCountText() const { return m_goalCountText.get(); }
    engine::Button* skipButton() const { return m_skipButton.get(); }

    // Read by nothing: the pop-up stays until pressed.
    float m_popupDuration = 3.f;

private:
    engine::Ref<engine::Text> m_levelText;
    engine::Ref<engine::Text> m_goalCountText;
    engine::Ref<engine::Button> m_skipButton;
    engine::TweenRef _transformTween;
};
