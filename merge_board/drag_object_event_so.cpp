/*
 * Looks up or creates the shared channel, and keeps releases and presses in two separate events
 * that Clear empties together.
 */
#include "merge_board/drag_object_event_so.h"

#include "engine/resources.h"

namespace {
constexpr const char* kAssetId = "DragObjectEventSo";
}

std::shared_ptr<DragObjectEventSo> DragObjectEventSo::Shared() {
    auto channel = engine::Resources::LoadAsset<DragObjectEventSo>(kAssetId);
    if (channel) return channel;
    channel = std::make_shared<DragObjectEventSo>();
    // Without this, the next Shared() would find no asset and make a second channel, whose events
    // listeners on this one would not hear.
    engine::Resources::RegisterAsset<DragObjectEventSo>(kAssetId, channel);
    return channel;
}

engine::EventToken DragObjectEventSo::AddListenerMouseUp(Listener listener) {
    return OnMouseButtonUp.Subscribe(std::move(listener));
}

engine::EventToken DragObjectEventSo::AddListenerMouseDown(Listener listener) {
    return OnMouseButtonDown.Subscribe(std::move(listener));
}

void DragObjectEventSo::Clear() {
    OnMouseButtonUp.Clear();
    OnMouseButtonDown.Clear();
}
