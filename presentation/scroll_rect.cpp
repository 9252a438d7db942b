/*
 * Converts a drag from screen pixels to the area's units: 400 units drawn 800 pixels high turn 30
 * pixels into 15. Without a usable height the scale is 1.
 */
#include "presentation/scroll_rect.h"

#include "engine/game_object.h"
#include "engine/rect_transform.h"

void ScrollRect::OnDrag(engine::PointerEventData& data) {
    if (data.delta.y == 0.f) return;
    const float scale = PixelsPerUnit();
    if (scale <= 0.f) return;
    onDragged.Invoke(data.delta.y / scale);
}

float ScrollRect::PixelsPerUnit() const {
    const auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return 1.f;
    const float local = rect->rect().height;
    return local > 0.f ? rect->GetScreenRect().height / local : 1.f;
}
