#pragma once
// An endless scale pulse that draws the eye (to 1.1 and back every half second).
#include "engine/component.h"
#include "engine/tween.h"

class Blink : public engine::Component {
public:
    void Start() override;

private:
    engine::TweenRef _pulse;
};
