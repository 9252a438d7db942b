#pragma once
// The level-lost screen. Its one button runs the action the screen was shown with (the
// retry) and then hides the screen.
#include "engine/object.h"
#include "engine/ui_button.h"
#include "engine/world.h"
#include "presentation/canvas_controller.h"

class FailCanvasController : public CanvasController {
public:
    // onAction runs on the button's press, before the hide; the hide runs no callback.
    void Show(ScreenCallback onAction = nullptr) override;

    void SetActionButton(engine::Button* button) { ActionButton = button; }
    engine::Button* actionButton() const { return ActionButton.get(); }
    // The hidden screen with its "LEVEL FAILED" text and its button "FailRetryButton", under root.
    static FailCanvasController* Create(engine::World& world, engine::Transform& root);

private:
    engine::Ref<engine::Button> ActionButton;
};
