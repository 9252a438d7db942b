/*
 * Keeps a number inside a range, shows it as the width of a fill rectangle and tells listeners
 * when it changes. Changes of value, bounds or rounding go through Set, which cleans the value,
 * stores it, moves the fill and only then notifies. A press or drag becomes a share of the
 * slider's own width and takes the same path.
 */
#include "engine/ui_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas_group.h"
#include "engine/rect_transform.h"

namespace engine {

// Accepts bounds in either order. With whole bounds, rounding after the clamp can't leave the
// range.
float Slider::Clean(float v) const {
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clean(v);
    bool changed = v != value_;
    value_ = v;
    // Runs even when the value is unchanged, since the range may have moved: 5 in 0..10 fills
    // half, in 0..20 a quarter.
    UpdateFill();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::SetMinValue(float v) {
    min_ = wholeNumbers_ ? std::round(v) : v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    max_ = wholeNumbers_ ? std::round(v) : v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    if (on) {
        min_ = std::round(min_);
        max_ = std::round(max_);
    }
    Set(value_, true);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    // An empty range would divide by zero; it shows an empty fill instead.
    if (max_ == min_) return 0.f;
    return (value_ - min_) / (max_ - min_);
}

void Slider::SetNormalizedValue(float n) { Set(min_ + (max_ - min_) * n, true); }

void Slider::SetFillRect(RectTransform* r) {
    fill_ = r;
    UpdateFill();
}

void Slider::UpdateFill() {
    RectTransform* r = fill_.get();
    if (!r) return;
    // Only the x anchors move; the fill keeps its vertical ones.
    r->SetAnchorMin({0.f, r->anchorMin().y});
    r->SetAnchorMax({normalizedValue(), r->anchorMax().y});
}

bool Slider::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && groups_.Resolve(gameObject()).interactable;
}

void Slider::SetFromPointer(glm::vec2 p) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || !IsInteractable()) return;
    Rect r = rt->GetScreenRect();
    // Without a width there is no share to work out, so the value stays.
    if (r.width <= 0.f) return;
    SetNormalizedValue(std::clamp((p.x - r.x) / r.width, 0.f, 1.f));
}

void Slider::OnPointerDown(PointerEventData& data) { SetFromPointer(data.position); }
void Slider::OnDrag(PointerEventData& data) { SetFromPointer(data.position); }

}  // namespace engine
