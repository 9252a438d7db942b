#pragma once
// Tweens for UI values, made on the current world's TweenManager. Each one's target is the
// component it changes, so Tweens::Kill(&image) stops the image's fills and fades, and the
// tween dies with the component.
//
//   UiTweens::FadeTo(panelGroup, 0.f, 0.25f).OnComplete([&] { panel.SetActive(false); });
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;

struct UiTweens {
    static Tween& FadeTo(CanvasGroup& group, float alpha, float duration);
    // The colour's alpha only.
    static Tween& FadeTo(Graphic& graphic, float alpha, float duration);
    static Tween& ColorTo(Graphic& graphic, const glm::vec4& color, float duration);
    static Tween& AnchorPosTo(RectTransform& rect, glm::vec2 end, float duration);
    // One axis; the other is left to whoever else moves it.
    static Tween& AnchorPosXTo(RectTransform& rect, float end, float duration);
    static Tween& AnchorPosYTo(RectTransform& rect, float end, float duration);
    // Tweens sizeDelta.
    static Tween& SizeTo(RectTransform& rect, glm::vec2 end, float duration);
    static Tween& FillTo(Image& image, float amount, float duration);
    // Goes through SetValue, so onValueChanged fires as the value moves.
    static Tween& ValueTo(Slider& slider, float value, float duration);
};

}  // namespace engine
