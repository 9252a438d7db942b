#pragma once
// The touch input of the screens, with one addition: a synthetic tap at a screen point, so
// the tutorial spotlight can pass a tap through to the control under it. It is the only
// event system of the scene: when it wakes it removes every other one.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/component.h"

class VeskTouchInputModule : public engine::Component {
public:
    void Awake() override;
    // Down and up at the point, delivered in the same input step, so the control under it
    // gets a whole tap.
    void Click(glm::vec2 screenPoint);
};
