#pragma once
// A "+{cost}" text that rises above an object in the world and fades.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui_text.h"

class EarningTextEffect : public engine::Component {
public:
    void Start() override;
    void Show(int cost);

    void SetLabel(engine::Text* label) { _textLabel = label; }

private:
    void Reset();

    engine::Ref<engine::Text> _textLabel;
    engine::TweenRef _tween;
};
