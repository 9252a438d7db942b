#pragma once
// Press feedback on a button: it shrinks a little while held and springs back on release.
#include "engine/component.h"
#include "engine/input.h"
#include "engine/tween.h"

class ButtonAnimator : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    static constexpr float DownScale = 0.96f;
    static constexpr float UpScale = 1.02f;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

    bool active() const { return _active; }

private:
    bool Interactable() const;

    bool _active = false;
    engine::TweenRef _tween;
};
