#include "presentation/text_effect_controller.h"

void TextEffectController::DisplayMessage(const std::string& text) {
    // A new message replaces the one still floating.
    _message = text;
    ++_messageCount;
}
