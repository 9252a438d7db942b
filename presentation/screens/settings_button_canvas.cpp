/*
 * Binds the settings button afresh on every show, clearing it first so that repeated shows don't
 * stack listeners, and looks the settings screen up only when tapped.
 */
#include "presentation/screens/settings_button_canvas.h"

#include "presentation/screens/settings_canvas_controller.h"

void SettingsButtonCanvas::Show(ScreenCallback onComplete) {
    if (auto* button = m_button.get()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([] {
            if (auto* settings = SettingsCanvasController::Instance()) settings->Show();
        });
    }
    SingletonCanvasController::Show(std::move(onComplete));
}
