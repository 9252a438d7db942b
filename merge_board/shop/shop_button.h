#pragma once
// A press target in the shop row (a cell's price tag, the refresh button): a press on its
// collider runs its action while it is pressable. A rewarded button binds a UI button's click
// listeners, which no finger reaches out in the world: ShowClicks hands the presses to that
// button, so its listeners run and its interactable flag (off while an ad runs) holds.
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/renderer.h"
#include "engine/ui_button.h"

class ShopButton : public engine::Component, public engine::IScenePointerHandler {
public:
    void SetLabel(engine::MeshRenderer* label) { _label = label; }
    // Shown with a text and an action; an empty action shows it not pressable.
    void Show(const std::string& text, std::function<void()> onPress);
    // Shown with a text; presses click `clicks` while it is interactable.
    void ShowClicks(const std::string& text, engine::Button* clicks);
    void Hide();
    bool shown() const;
    const std::string& text() const { return _text; }
    bool pressable() const;
    // What a press does (the script command presses through it too).
    void Press();

    void OnPointerPress() override { Press(); }
    void OnPointerDrag() override {}
    void OnPointerRelease() override {}

private:
    engine::Ref<engine::MeshRenderer> _label;
    std::string _text;
    std::function<void()> _onPress;
    engine::Ref<engine::Button> _clicks;
};
