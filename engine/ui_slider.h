#pragma once
// A value between minValue and maxValue, shown by an optional fill rectangle stretched from
// the left to the value, and set by pressing or dragging across the slider's own rectangle
// while interactable.
#include "engine/canvas_group.h"
#include "engine/component.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui_event.h"

namespace engine {

class RectTransform;

class Slider : public Component, public IPointerDownHandler, public IDragHandler {
public:
    // Fires with the new value whenever it changes, however it was changed (bounds included).
    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    void SetMinValue(float v);
    float maxValue() const { return max_; }
    void SetMaxValue(float v);
    // Rounds the value to whole numbers.
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);

    // Clamped between the bounds (and rounded for whole numbers).
    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 across the bounds; 0 when they are equal.
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    // Its anchors' x span is set to 0..normalizedValue(); null for none.
    RectTransform* fillRect() const { return fill_.get(); }
    void SetFillRect(RectTransform* r);

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Own flag, enabled, and every CanvasGroup above interactable.
    bool IsInteractable() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    void Set(float v, bool notify);
    float Clean(float v) const;
    void UpdateFill();
    void SetFromPointer(glm::vec2 screenPoint);

    float min_ = 0.f, max_ = 1.f, value_ = 0.f;
    bool wholeNumbers_ = false;
    bool interactable_ = true;
    Ref<RectTransform> fill_;
    mutable CanvasGroup::Kept groups_;
};

}  // namespace engine
