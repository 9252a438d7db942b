#pragma once
// Keeps every CanvasContainerResizer of the scene and switches them together when the
// banner shows or hides. A container that starts later gets the current state at once.
//
//   if (auto* insets = CanvasContainerResizerManager::Instance()) insets->UpdateCanvasScales(true);
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

class CanvasContainerResizer;

class CanvasContainerResizerManager : public engine::Component {
public:
    // The manager that woke first and still lives; null when there is none.
    static CanvasContainerResizerManager* Instance() { return _instance.get(); }

    // Stores the state and applies it to every registered container, in list order.
    void UpdateCanvasScales(bool bannerVisible);
    // Adds it unless present, then applies the stored state to it.
    void RegisterCanvasResizer(CanvasContainerResizer* resizer);
    void UnRegisterCanvasResizer(CanvasContainerResizer* resizer);

    bool bannerEnable() const { return _bannerEnable; }
    size_t count() const { return Resizers.size(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    inline static engine::Ref<CanvasContainerResizerManager> _instance;
    std::vector<engine::Ref<CanvasContainerResizer>> Resizers;
    bool _bannerEnable = false;
};
