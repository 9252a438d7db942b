#include "merge_board/shop/shop_button.h"

#include "engine/game_object.h"
#include "engine/renderer.h"

void ShopButton::Show(const std::string& text, std::function<void()> onPress) {
    _text = text;
    _onPress = std::move(onPress);
    if (engine::MeshRenderer* label = _label.get()) label->label = text;
    gameObject().SetActive(true);
}

void ShopButton::Hide() {
    _text.clear();
    _onPress = nullptr;
    gameObject().SetActive(false);
}

bool ShopButton::shown() const { return gameObject().activeSelf(); }

void ShopButton::Press() {
    if (!shown() || !_onPress) return;
    // The action may show the button anew.
    auto action = _onPress;
    action();
}
