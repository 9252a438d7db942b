#pragma once
// A screen container that makes room for the bottom banner: while the banner shows, its
// lower edge sits OffsetBottom canvas units above its anchors and its upper edge OffsetTop
// from them; hidden, both vertical offsets are 0 (the x offsets never change). It registers
// with CanvasContainerResizerManager when it starts, which applies the current state to it.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/rect_transform.h"

class CanvasContainerResizer : public engine::Component {
public:
    float OffsetTop = 0.f;
    float OffsetBottom = 120.f;

    void UpdateCanvasScale(bool state);
    engine::RectTransform* rect() const { return _rect.get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::RectTransform> _rect;
};
