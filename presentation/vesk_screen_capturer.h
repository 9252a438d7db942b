#pragma once
// A marker left on capture set-ups; it does nothing on its own.
#include "engine/component.h"
#include "engine/object.h"

class GameManager;

class VeskScreenCapturer : public engine::Component {
public:
    int i = 0;
    engine::Ref<GameManager> gameManager;
};
