/*
 * Shows how many boxes a level needs and holds the level's continuation until the button is
 * pressed. Show with a goal count opens the screen through the base class, starts the pop-in, then
 * writes the text and rebinds the button, so each showing carries its own continuation. SetParts
 * has to come before that, because a missing text or button is passed over.
 */
#include "presentation/screens/goal_popup_canvas_controller.h"

#include <utility>

#include "foundation/extensions/other_extensions.h"
#include "presentation/screen_parts.h"

void GoalPopupCanvasController::Show(int /*level*/, int goalCount, ScreenCallback onComplete) {
    CanvasController::Show(nullptr);
    // The scale goes back to 0 on each showing, since the previous pop-in left it at 1 and the
    // tween starts from the current value. The old tween is killed before the new one starts, so
    // two never drive the same scale.
    transform().SetLocalScale(glm::vec3(0.f));
    _transformTween.Kill(false);
    _transformTween = engine::Tweens::Scale(transform(), 1.f, ScaleDuration).SetEase(engine::Ease::OutBack);
    SetText(goalCount);
    SetButton(std::move(onComplete));
}

std::string GoalPopupCanvasController::GoalText(int goalCount) {
    // Just 1 takes the singular, so a goal of 0 reads "0 boxes".
    const std::string count = std::to_string(goalCount) + " " + (goalCount == 1 ? "box" : "boxes");
    return OtherExtensions::GetColoredText("Collect minimum", GoalColour) + "\n" +
           OtherExtensions::GetColoredText(count, CountColour);
}

void GoalPopupCanvasController::SetText(int goalCount) {
    if (m_goalCountText) m_goalCountText->SetText(GoalText(goalCount));
}

void GoalPopupCanvasController::SetButton(ScreenCallback onComplete) {
    if (!m_skipButton) return;
    // The previous press left the button disabled, so it has to be enabled again for this showing.
    m_skipButton->SetInteractable(true);
    // Listeners add up; if the old one stayed, a press would also run the previous level's
    // continuation.
    m_skipButton->onClick.RemoveAllListeners();
    engine::Ref<GoalPopupCanvasController> self(this);
    m_skipButton->onClick.AddListener([self, onComplete = std::move(onComplete)] {
        if (!self) return;
        // Hiding comes first, so the continuation already finds the pop-up on its way out. The
        // continuation may destroy the pop-up, which is why self is tested again after it.
        self->Hide();
        if (onComplete) onComplete();
        // A second quick press finds the button dead, so the level does not go on twice.
        if (self && self->m_skipButton) self->m_skipButton->SetInteractable(false);
    });
}

void GoalPopupCanvasController::SetParts(engine::Text* levelText, engine::Text* goalCountText,
                                         engine::Button* skipButton) {
    m_levelText = levelText;
    m_goalCountText = goalCountText;
    m_skipButton = skipButton;
}

GoalPopupCanvasController* GoalPopupCanvasController::Create(engine::World& world, engine::Transform& root) {
    engine::GameObject* go = ScreenParts::HiddenScreenObject(world, root, "GoalPopupCanvas", 20);
    auto& t = go->transform();
    ScreenParts::AddImage(world, t, "GoalPopupDim", {0.f, 0.f}, {1080.f, 1920.f}, {0.f, 0.f, 0.f, 0.5f});
    engine::Image* panel =
        ScreenParts::AddImage(world, t, "GoalPopupPanel", {0.f, 100.f}, {860.f, 640.f}, {0.96f, 0.95f, 1.f, 1.f});
    engine::Text* level =
        ScreenParts::AddText(world, panel->transform(), "GoalPopupLevelText", {0.f, 220.f}, {800.f, 100.f}, "", 56);
    engine::Text* goal =
        ScreenParts::AddText(world, panel->transform(), "GoalPopupGoalText", {0.f, 40.f}, {800.f, 220.f}, "", 60);
    engine::Button* button = ScreenParts::AddButton(world, panel->transform(), "GoalPopupButton", {0.f, -220.f},
                                                    {420.f, 140.f}, "OK", {0.35f, 0.75f, 0.35f, 1.f});
    auto* popup = go->AddComponent<GoalPopupCanvasController>();
    // The texts start empty; the goal text is filled in by Show through the pointer handed over
    // here.
    popup->SetParts(level, goal, button);
    return popup;
}
