/*
 * Finds the canvases around an object by walking up its parents, and works out the scale between
 * screen pixels and canvas units. The scale comes from the scaler on the outermost canvas, so
 * nested canvases share it. A change to a scaler's settings is passed on to RectTransform.
 */
#include "engine/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/component_lookup.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "engine/type_verdicts.h"
#include "engine/world.h"

namespace engine {

Canvas* Canvas::Of(const GameObject& go) { return FirstComponentInParent<Canvas>(go); }

// The search starts at the parent, since Of would find this canvas itself.
bool Canvas::isRootCanvas() const {
    Transform* p = transform().parent();
    return !p || !Of(p->gameObject());
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // Goes on to the top without stopping at the first match, so the last canvas found is the
    // outermost.
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = FirstComponentOn<Canvas>(t->gameObject())) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    auto* scaler = FirstComponentOn<CanvasScaler>(rootCanvas()->gameObject());
    return scaler && scaler->enabled() ? scaler->scaleFactor() : 1.f;
}

glm::vec2 Canvas::canvasSize() const {
    return glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

bool Canvas::isVisible() const {
    // Covers this canvas itself; the loop below reads just the enabled flags of the canvases
    // above.
    if (!isActiveAndEnabled()) return false;
    // The parents' own few components, each type's verdict remembered: asked of every
    // canvas by every tap.
    for (Transform* t = transform().parent(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (IsA<Canvas>(c.get()) && !c->enabled()) return false;
    return true;
}

// Every rectangle's kept parent frame is drawn from the scale factor.
void CanvasScaler::SetReferenceResolution(glm::vec2 r) {
    reference_ = r;
    RectTransform::NoteParentLayoutChange();
}

void CanvasScaler::SetMatchWidthOrHeight(float m) {
    match_ = std::clamp(m, 0.f, 1.f);
    RectTransform::NoteParentLayoutChange();
}

float CanvasScaler::scaleFactor() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Keeps the logarithms finite and the result above zero, as canvasSize divides by it.
    if (w <= 0.f || h <= 0.f || reference_.x <= 0.f || reference_.y <= 0.f) return 1.f;
    float logW = std::log2(w / reference_.x);
    float logH = std::log2(h / reference_.y);
    // On a 2160 by 1920 screen with the default reference and match 0.5, the logs are 1 and 0,
    // giving 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * match_);
}

}  // namespace engine
