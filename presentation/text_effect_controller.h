#pragma once
// Partial: only what CurrencyManager and AdUtility need so far; the full class comes later.
//
// Short-lived feedback texts; here only the floating message line shown when the player
// tries something that is refused ("Not Enough Gold", "AD IS NOT READY").
#include <string>

#include "foundation/scene_singleton.h"

class TextEffectController : public SceneSingleton<TextEffectController> {
public:
    void DisplayMessage(const std::string& text);

    // The message floating now (the last one shown); empty before the first.
    const std::string& currentMessage() const { return _message; }
    int messageCount() const { return _messageCount; }

private:
    std::string _message;
    int _messageCount = 0;
};
