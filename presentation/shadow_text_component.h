#pragma once
// A text drawn twice, the copy behind it as its shadow.
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui_text.h"

class ShadowTextComponent : public engine::Component {
public:
    void SetText();
    void SetText(const std::string& text);

    void SetParts(engine::Text* normal, engine::Text* shadow) {
        NormalText = normal;
        ShadowText = shadow;
    }

    std::string Text;

private:
    engine::Ref<engine::Text> NormalText;
    engine::Ref<engine::Text> ShadowText;
};
