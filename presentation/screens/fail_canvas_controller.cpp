/*
 * Opens the level-lost screen and ties its one button to the action of the latest Show. Create
 * builds the dim, the text and the button and hands the button over through SetActionButton;
 * without a button Show still opens the screen but drops the action.
 */
#include "presentation/screens/fail_canvas_controller.h"

#include <utility>

#include "presentation/screen_parts.h"

void FailCanvasController::Show(ScreenCallback onAction) {
    if (ActionButton) {
        // Without this, showing the screen twice would make one press run both actions.
        ActionButton->onClick.RemoveAllListeners();
        engine::Ref<FailCanvasController> self(this);
        ActionButton->onClick.AddListener([self, onAction = std::move(onAction)] {
            if (onAction) onAction();
            // The action runs first and may destroy the screen, so the Ref is checked before Hide
            // is called.
            if (self) self->Hide();
        });
    }
    CanvasController::Show(nullptr);
}

FailCanvasController* FailCanvasController::Create(engine::World& world, engine::Transform& root) {
    engine::GameObject* go = ScreenParts::HiddenScreenObject(world, root, "FailCanvas", 20);
    auto& t = go->transform();
    ScreenParts::AddImage(world, t, "FailDim", {0.f, 0.f}, {1080.f, 1920.f}, {0.f, 0.f, 0.f, 0.6f});
    ScreenParts::AddText(world, t, "FailText", {0.f, 300.f}, {1000.f, 200.f}, "LEVEL FAILED", 96);
    engine::Button* retry = ScreenParts::AddButton(world, t, "FailRetryButton", {0.f, -200.f}, {520.f, 160.f},
                                                   "TRY AGAIN", {0.9f, 0.45f, 0.3f, 1.f});
    auto* screen = go->AddComponent<FailCanvasController>();
    screen->SetActionButton(retry);
    return screen;
}
