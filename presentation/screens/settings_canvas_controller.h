#pragma once
// The settings screen: the haptic, sound and music switches and the app version. Reached
// as a singleton (the settings button opens it), so remote screen switches cannot hide it.
#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/ui_text.h"
#include "presentation/screens/settings_button_group.h"
#include "presentation/singleton_canvas_controller.h"

class SettingsCanvasController : public SingletonCanvasController<SettingsCanvasController> {
public:
    // Re-reads the three switches and writes "v" + the app version before showing.
    void Show(ScreenCallback onComplete = nullptr) override;
    // The close control.
    void OnHide() { Hide(); }
    // The publisher's privacy and settings view.
    void ShowDrovmarkSettings();

    void InitializeInternal();
    void InitializeButtonGroup(SettingsButtonGroup* group, bool state, std::function<void()> updateAction);
    void UpdateButtonGroupSprite(SettingsButtonGroup* group, bool state);
    // Each flips its switch: event "toggle_<name>_<new value>" first, then the switch
    // (stored and announced by SettingsManager), then the look.
    void OnUpdateTaptic();
    void OnUpdateSound();
    void OnUpdateMusic();
    // "toggle_taptic_true", "toggle_sound_false" ...
    static std::string ToggleEventName(const std::string& name, bool newValue);

    std::string OnButtonSprite = "settings_button_on";
    std::string OffButtonSprite = "settings_button_off";
    engine::Ref<SettingsButtonGroup> HapticButtonGroup;
    engine::Ref<SettingsButtonGroup> SoundButtonGroup;
    engine::Ref<SettingsButtonGroup> MusicButtonGroup;
    engine::Ref<engine::Text> SettingsText;

private:
    static void SendEvent(const std::string& name, bool newValue);
    void Toggle(const char* name, bool current, void (*activate)(bool), SettingsButtonGroup* group);
};
