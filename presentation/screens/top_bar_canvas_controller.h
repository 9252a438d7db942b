#pragma once
// Partial: only what CurrencyManager needs so far; the full class comes later.
//
// The HUD strip shown during play; here only the pulse of its balance icons.
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/tween.h"
#include "presentation/canvas_controller.h"

class TopBarCanvasController : public CanvasController {
public:
    // Pulses the money icon (isMoney) or the gold icon: out to 110 x 110 and back, then
    // rests at 93 x 93. A pulse still running is completed first, so pulses never stack.
    void SetTween(bool isMoney);

    // Scene set-up.
    void SetBalanceIcons(engine::RectTransform* moneyImage, engine::RectTransform* goldImage);

private:
    engine::Ref<engine::RectTransform> m_moneyImage;
    engine::Ref<engine::RectTransform> m_goldImage;
    engine::TweenRef _animationTweenImageMoney;
    engine::TweenRef _animationTweenImageGold;
};
