#include "engine/ui_tweens.h"

#include <memory>
#include <utility>

#include "engine/canvas_group.h"
#include "engine/rect_transform.h"
#include "engine/ui_graphic.h"
#include "engine/ui_image.h"
#include "engine/ui_slider.h"
#include "engine/value_tween.h"

namespace engine {

namespace {
// A canvas group's alpha, read and set straight: screens fade by the dozen a tap, and a
// getter and a setter in function objects cost more than the fade itself.
struct GroupAlphaAccess {
    CanvasGroup* group;
    float Get() const { return group->alpha(); }
    void Set(float a) const { group->SetAlpha(a); }
};
}  // namespace

Tween& UiTweens::FadeTo(CanvasGroup& g, float alpha, float d) {
    CanvasGroup* p = &g;
    return Tweens::Manager().Create<ValueTween<float, GroupAlphaAccess>>(GroupAlphaAccess{p}, alpha, d).SetTarget(p);
}

Tween& UiTweens::FadeTo(Graphic& g, float alpha, float d) {
    Graphic* p = &g;
    return Tweens::To([p] { return p->color().a; },
                      [p](float a) {
                          glm::vec4 c = p->color();
                          c.a = a;
                          p->SetColor(c);
                      },
                      alpha, d)
        .SetTarget(p);
}

Tween& UiTweens::ColorTo(Graphic& g, const glm::vec4& color, float d) {
    Graphic* p = &g;
    return Tweens::To([p] { return p->color(); }, [p](glm::vec4 c) { p->SetColor(c); }, color, d).SetTarget(p);
}

Tween& UiTweens::AnchorPosTo(RectTransform& r, glm::vec2 end, float d) {
    RectTransform* p = &r;
    return Tweens::To([p] { return p->anchoredPosition(); }, [p](glm::vec2 v) { p->SetAnchoredPosition(v); }, end, d)
        .SetTarget(p);
}

namespace {
Tween& AnchorAxis(RectTransform& r, int axis, float end, float d) {
    RectTransform* p = &r;
    return Tweens::To([p, axis] { return p->anchoredPosition()[axis]; },
                      [p, axis](float v) {
                          glm::vec2 a = p->anchoredPosition();
                          a[axis] = v;
                          p->SetAnchoredPosition(a);
                      },
                      end, d)
        .SetTarget(p);
}
}  // namespace

Tween& UiTweens::AnchorPosXTo(RectTransform& r, float end, float d) { return AnchorAxis(r, 0, end, d); }
Tween& UiTweens::AnchorPosYTo(RectTransform& r, float end, float d) { return AnchorAxis(r, 1, end, d); }

Tween& UiTweens::SizeTo(RectTransform& r, glm::vec2 end, float d) {
    RectTransform* p = &r;
    return Tweens::To([p] { return p->sizeDelta(); }, [p](glm::vec2 v) { p->SetSizeDelta(v); }, end, d).SetTarget(p);
}

Tween& UiTweens::FillTo(Image& img, float amount, float d) {
    Image* p = &img;
    return Tweens::To([p] { return p->fillAmount(); }, [p](float a) { p->SetFillAmount(a); }, amount, d).SetTarget(p);
}

Tween& UiTweens::ValueTo(Slider& s, float value, float d) {
    Slider* p = &s;
    return Tweens::To([p] { return p->value(); }, [p](float v) { p->SetValue(v); }, value, d).SetTarget(p);
}

}  // namespace engine
