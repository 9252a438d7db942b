#pragma once
// Base of everything a canvas draws (images, texts). A graphic needs a RectTransform on
// its object and a Canvas on it or above it to be drawn or hit.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/canvas_group.h"
#include "engine/component.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Graphic() { ++population_; }
    ~Graphic() override { ++population_; }
    // Counts graphics made and gone: while it stays, a graphic pointer met before still holds
    // and no object gained or lost one.
    static uint64_t populationCount() { return population_; }

    // RGBA 0..1, as the game sets it.
    glm::vec4 color() const { return color_; }
    void SetColor(const glm::vec4& c) { color_ = c; }
    // Multiplied into the colour by whatever owns the look of the state (a Button's transition).
    glm::vec4 tint() const { return tint_; }
    void SetTint(const glm::vec4& t) {
        if (tint_ == t) return;
        tint_ = t;
        ++tintChanges_;
    }
    // Counts every change of any graphic's tint: a tint read twice with the same count is
    // the same.
    static uint64_t tintChangeCount() { return tintChanges_; }
    // Whether taps can hit it; an invisible graphic still catches them.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // Colour alpha times tint alpha times the alphas of the canvas groups above.
    float effectiveAlpha() const;
    // The colour to draw: colour times tint, with effectiveAlpha().
    glm::vec4 effectiveColor() const;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // Active, enabled, under a visible canvas and with a RectTransform.
    bool isDrawn() const;
    // Drawn, a raycast target and under groups that all block raycasts.
    bool isRaycastable() const;

private:
    glm::vec4 color_{1.f};
    glm::vec4 tint_{1.f};
    bool raycastTarget_ = true;
    mutable CanvasGroup::Kept groups_;
    inline static uint64_t tintChanges_ = 0;
    inline static uint64_t population_ = 0;
};

}  // namespace engine
