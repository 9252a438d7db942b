/*
 * Works out how a graphic looks and whether it is drawn or hit, combining its own colour, tint and
 * flags with the canvas it belongs to and the groups above it.
 */
#include "engine/ui_graphic.h"

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/rect_transform.h"

namespace engine {

float Graphic::effectiveAlpha() const {
    return color_.a * tint_.a * groups_.Resolve(gameObject()).alpha;
}

glm::vec4 Graphic::effectiveColor() const {
    glm::vec4 c = color_ * tint_;
    // The product's alpha lacks the groups' share: colour .5 and tint .5 give .25, and groups at
    // .5 make it .125.
    c.a = effectiveAlpha();
    return c;
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return Canvas::Of(gameObject()); }

bool Graphic::isDrawn() const {
    if (!isActiveAndEnabled() || IsDestroying() || !rectTransform()) return false;
    Canvas* c = canvas();
    return c && c->isVisible();
}

bool Graphic::isRaycastable() const {
    return raycastTarget_ && isDrawn() && groups_.Resolve(gameObject()).blocksRaycasts;
}

}  // namespace engine
