/*
 * A shop button that runs either its own action or the click event of another button. Show and
 * ShowClicks select the mode, Hide clears both, and Press acts only while the button is shown and
 * pressable.
 */
#include "merge_board/shop/shop_button.h"

#include "engine/game_object.h"
#include "engine/renderer.h"

void ShopButton::Show(const std::string& text, std::function<void()> onPress) {
    _text = text;
    _onPress = std::move(onPress);
    _clicks = nullptr;
    if (engine::MeshRenderer* label = _label.get()) label->label = text;
    gameObject().SetActive(true);
}

void ShopButton::ShowClicks(const std::string& text, engine::Button* clicks) {
    Show(text, nullptr);
    // Set after Show, which clears _clicks.
    _clicks = clicks;
}

void ShopButton::Hide() {
    _text.clear();
    _onPress = nullptr;
    _clicks = nullptr;
    gameObject().SetActive(false);
}

bool ShopButton::shown() const { return gameObject().activeSelf(); }

bool ShopButton::pressable() const {
    // A bound button takes precedence and decides by its own state; otherwise having an action is
    // enough.
    if (const engine::Button* clicks = _clicks.get()) return clicks->IsInteractable();
    return static_cast<bool>(_onPress);
}

void ShopButton::Press() {
    if (!shown() || !pressable()) return;
    if (engine::Button* clicks = _clicks.get()) return clicks->onClick.Invoke();
    // The action may show the button anew.
    auto action = _onPress;
    // Runs the local copy, so replacing _onPress meanwhile does not destroy the function being
    // executed.
    action();
}
