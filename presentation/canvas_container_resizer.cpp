/*
 * Shifts only the vertical offsets of a container's rect when told of a banner change; it signs up
 * in Start, after Awake has cached the rect, because registering applies the current state at
 * once.
 */
#include "presentation/canvas_container_resizer.h"

#include "engine/game_object.h"
#include "presentation/canvas_container_resizer_manager.h"

void CanvasContainerResizer::Awake() { _rect = engine::Ref<engine::RectTransform>(gameObject().GetComponent<engine::RectTransform>()); }

void CanvasContainerResizer::Start() {
    if (auto* manager = CanvasContainerResizerManager::Instance()) manager->RegisterCanvasResizer(this);
}

void CanvasContainerResizer::OnDestroy() {
    if (auto* manager = CanvasContainerResizerManager::Instance()) manager->UnRegisterCanvasResizer(this);
}

void CanvasContainerResizer::UpdateCanvasScale(bool state) {
    auto* rect = _rect.get();
    // No RectTransform on the object, or one already destroyed, means there is nothing to move.
    if (!rect) return;
    rect->SetOffsetMax({rect->offsetMax().x, state ? OffsetTop : 0.f});
    rect->SetOffsetMin({rect->offsetMin().x, state ? OffsetBottom : 0.f});
}
