/*
 * Holds the list of containers and the last banner state, and keeps a single manager as the
 * instance. Containers reach the list in two ways, by the scan in Awake and by their own Start, so
 * registering has to check for duplicates.
 */
#include "presentation/canvas_container_resizer_manager.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/world.h"
#include "presentation/canvas_container_resizer.h"

void CanvasContainerResizerManager::Awake() {
    if (Instance() && Instance() != this) {
        gameObject().world().Destroy(this);
        return;
    }
    _instance = engine::Ref<CanvasContainerResizerManager>(this);
    // The scan only fills the list and moves nothing; offsets change when a container registers or
    // the banner switches.
    for (auto* resizer : gameObject().world().FindObjectsOfType<CanvasContainerResizer>())
        Resizers.emplace_back(resizer);
}

void CanvasContainerResizerManager::OnDestroy() {
    // A second manager that removed itself in Awake must not clear the first one's instance.
    if (Instance() == this) _instance = {};
}

void CanvasContainerResizerManager::UpdateCanvasScales(bool bannerVisible) {
    _bannerEnable = bannerVisible;
    // Containers destroyed since they registered drop out here.
    std::erase_if(Resizers, [](const engine::Ref<CanvasContainerResizer>& r) { return !r; });
    for (auto& resizer : Resizers) resizer->UpdateCanvasScale(bannerVisible);
}

void CanvasContainerResizerManager::RegisterCanvasResizer(CanvasContainerResizer* resizer) {
    if (!resizer) return;
    const bool present = std::any_of(Resizers.begin(), Resizers.end(),
                                     [&](const engine::Ref<CanvasContainerResizer>& r) { return r.get() == resizer; });
    if (!present) Resizers.emplace_back(resizer);
    // Runs for a listed container too, since the scan may have added it without applying the
    // state.
    resizer->UpdateCanvasScale(_bannerEnable);
}

void CanvasContainerResizerManager::UnRegisterCanvasResizer(CanvasContainerResizer* resizer) {
    std::erase_if(Resizers, [&](const engine::Ref<CanvasContainerResizer>& r) { return !r || r.get() == resizer; });
}
