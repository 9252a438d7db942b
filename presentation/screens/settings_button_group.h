#pragma once
// One switch of the settings screen: its button, background, icon and "On"/"Off" text, and
// the icon's sprites for either state.
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"

class SettingsButtonGroup : public engine::Component {
public:
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Image> ButtonImage;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> ButtonText;
    std::string OnSprite;
    std::string OffSprite;
};
