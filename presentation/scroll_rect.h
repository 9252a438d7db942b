#pragma once
// The drag area of a scrolling list: a drag that starts on it (or on anything under it that
// takes no drags itself) reports how far the finger moved, in the area's own
// units. Disabling the component stops the scrolling input.
#include "engine/component.h"
#include "engine/input.h"
#include "engine/ui_event.h"

class ScrollRect : public engine::Component, public engine::IDragHandler {
public:
    // Fires with the finger's upward movement since the last drag event.
    engine::UiEvent<float> onDragged;

    void OnDrag(engine::PointerEventData& data) override;

private:
    // Screen pixels per local unit on the vertical axis.
    float PixelsPerUnit() const;
};
