/*
 * Shows the haptic, sound and music switches as SettingsManager holds them and flips them on a
 * tap. Every Show reads the values again and binds the buttons anew. A tap goes through its
 * OnUpdate method into Toggle, which sends the event, changes the setting, redraws the group and
 * plays the click, in that order.
 */
#include "presentation/screens/settings_canvas_controller.h"

#include <algorithm>
#include <cctype>

#include "engine/application.h"
#include "foundation/sdk/drovmark.h"
#include "foundation/settings_manager.h"
#include "foundation/vesk_event.h"
#include "presentation/sound_manager.h"

void SettingsCanvasController::Show(ScreenCallback onComplete) {
    SoundManager::Play(SoundManager::AudioType::Button);
    InitializeInternal();
    if (SettingsText) SettingsText->SetText("v" + engine::Application::version());
    SingletonCanvasController::Show(std::move(onComplete));
}

void SettingsCanvasController::ShowDrovmarkSettings() { Drovmark::ShowSettingsView(); }

void SettingsCanvasController::InitializeInternal() {
    engine::Ref<SettingsCanvasController> self(this);
    // Turns a member function into a button callback that holds only a reference, so a tap after
    // the screen is gone does nothing.
    auto bound = [self](void (SettingsCanvasController::*update)()) {
        return [self, update] {
            if (self) (self.get()->*update)();
        };
    };
    // The value passed here only sets the first look; the callback reads the setting again when
    // tapped.
    InitializeButtonGroup(HapticButtonGroup.get(), SettingsManager::HapticOn, bound(&SettingsCanvasController::OnUpdateTaptic));
    InitializeButtonGroup(SoundButtonGroup.get(), SettingsManager::SoundOn, bound(&SettingsCanvasController::OnUpdateSound));
    InitializeButtonGroup(MusicButtonGroup.get(), SettingsManager::MusicOn, bound(&SettingsCanvasController::OnUpdateMusic));
}

void SettingsCanvasController::InitializeButtonGroup(SettingsButtonGroup* group, bool state,
                                                     std::function<void()> updateAction) {
    if (!group) return;
    UpdateButtonGroupSprite(group, state);
    if (auto* button = group->Button.get()) {
        // Show binds again each time. Without this, a tap after the second show would flip the
        // switch twice and leave it where it was.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(std::move(updateAction));
    }
}

// The icon sprites belong to each group, while the background sprites are shared by the whole
// screen. Any part a group lacks is skipped.
void SettingsCanvasController::UpdateButtonGroupSprite(SettingsButtonGroup* group, bool state) {
    if (!group) return;
    if (auto* icon = group->Icon.get()) icon->SetSprite(state ? group->OnSprite : group->OffSprite);
    if (auto* background = group->ButtonImage.get()) background->SetSprite(state ? OnButtonSprite : OffButtonSprite);
    if (auto* text = group->ButtonText.get()) text->SetText(state ? "On" : "Off");
}

std::string SettingsCanvasController::ToggleEventName(const std::string& name, bool newValue) {
    std::string event = "toggle_" + name + "_" + (newValue ? "True" : "False");
    // "Sound" turned off is built as "toggle_Sound_False" and becomes "toggle_sound_false". The
    // unsigned char matters, as tolower is undefined for negative values.
    std::transform(event.begin(), event.end(), event.begin(), [](unsigned char c) { return std::tolower(c); });
    return event;
}

void SettingsCanvasController::SendEvent(const std::string& name, bool newValue) {
    VeskEvent::Event(ToggleEventName(name, newValue));
}

void SettingsCanvasController::Toggle(const char* name, bool current, void (*activate)(bool),
                                      SettingsButtonGroup* group) {
    // Worked out once, so the event, the setting and the look all get the same value.
    const bool next = !current;
    SendEvent(name, next);
    activate(next);
    UpdateButtonGroupSprite(group, next);
    // After the switch: turning sound off is silent.
    SoundManager::Play(SoundManager::AudioType::Button);
}

void SettingsCanvasController::OnUpdateTaptic() {
    // The event says taptic although the setting and the group say haptic; changing this string
    // renames the event.
    Toggle("Taptic", SettingsManager::HapticOn, &SettingsManager::ActivateHaptic, HapticButtonGroup.get());
}
void SettingsCanvasController::OnUpdateSound() {
    Toggle("Sound", SettingsManager::SoundOn, &SettingsManager::ActivateSound, SoundButtonGroup.get());
}
void SettingsCanvasController::OnUpdateMusic() {
    Toggle("Music", SettingsManager::MusicOn, &SettingsManager::ActivateMusic, MusicButtonGroup.get());
}
