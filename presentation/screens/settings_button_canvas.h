#pragma once
// The small always-on screen holding the settings button; it shows itself on its first
// frame and its button opens the settings screen.
#include "engine/object.h"
#include "engine/ui_button.h"
#include "presentation/singleton_canvas_controller.h"

class SettingsButtonCanvas : public SingletonCanvasController<SettingsButtonCanvas> {
public:
    void Start() override { Show(); }
    // Binds the button to the settings screen, then the ordinary show.
    void Show(ScreenCallback onComplete = nullptr) override;

    // Scene set-up.
    void SetButton(engine::Button* button) { m_button = button; }
    engine::Button* button() const { return m_button.get(); }

private:
    engine::Ref<engine::Button> m_button;
};
