#pragma once
// Screen-space overlay canvases. A root Canvas (none above it) covers the whole screen;
// a Canvas under another one lays out like any RectTransform but sorts on its own.
// Turning the component off (SetEnabled(false)) hides everything under it.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include <cstdint>

#include "engine/component.h"

namespace engine {

class Canvas : public Component {
public:
    // Higher orders are drawn later, on top.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) {
        if (order == sortingOrder_) return;
        sortingOrder_ = order;
        ++sortingChanges_;
    }
    // Counts every change of any canvas's sorting order: with the activity count, a stacking
    // of the canvases holds while both stay.
    static uint64_t sortingChangeCount() { return sortingChanges_; }

    // Screen pixels per canvas unit: the CanvasScaler's on the root canvas, else 1.
    float scaleFactor() const;
    bool isRootCanvas() const;
    // The outermost canvas this one is inside (itself for a root canvas).
    Canvas* rootCanvas() const;
    // Size of the root canvas in canvas units (the screen divided by its scale factor).
    glm::vec2 canvasSize() const;

    // Active and enabled, and so are all canvases above it.
    bool isVisible() const;
    // The nearest Canvas on the object or above it, or null.
    static Canvas* Of(const GameObject& go);

private:
    int sortingOrder_ = 0;
    inline static uint64_t sortingChanges_ = 0;
};

// Scales a root canvas so a layout made for the reference resolution fits other screens.
// The factor is interpolated between fitting the width (match 0) and the height (match 1)
// in log space, so a screen twice as wide and half as tall stays at 1 for match 0.5.
class CanvasScaler : public Component {
public:
    glm::vec2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(glm::vec2 r);
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m);

    // For the current engine/screen.h size.
    float scaleFactor() const;

private:
    glm::vec2 reference_{1080.f, 1920.f};
    float match_ = 0.f;
};

}  // namespace engine
