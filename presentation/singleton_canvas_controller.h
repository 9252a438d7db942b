#pragma once
// A screen reached as the single instance of its class rather than through UiManager:
//   class SettingsCanvasController : public SingletonCanvasController<SettingsCanvasController> {};
//   SettingsCanvasController::Instance()->Show();
// Same fades, shine and stored callback as CanvasController, but the registry is never
// asked: remote switches cannot refuse these screens, so settings stay reachable.
#include <utility>

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "foundation/scene_singleton.h"
#include "presentation/canvas_controller.h"

template <class T>
class SingletonCanvasController : public SceneSingleton<T> {
public:
    void Awake() override { Init(); }

    virtual void Show(ScreenCallback onComplete = nullptr) {
        Init();
        _onComplete = std::move(onComplete);
        ScreenTransition::FadeIn(_canvas.get(), _canvasGroup.get(), FadeAnimationDuration, _fade);
        if (m_shine) ScreenTransition::StartShine(m_shine.get(), _shineSeq);
    }

    virtual void Hide() {
        Init();
        ScreenTransition::FadeOut(_canvas.get(), _canvasGroup.get(), FadeAnimationDuration, _fade);
        ScreenTransition::StopShine(_shineSeq);
        ScreenTransition::RunOnce(_onComplete);
    }

    virtual void HideInstant() {
        ScreenTransition::HideAtOnce(_canvas.get(), _canvasGroup.get(), _fade);
        ScreenTransition::RunOnce(_onComplete);
    }

    void Init() { ScreenTransition::FetchParts(*this, _canvas, _canvasGroup); }

    void SetShine(engine::Transform* shine) { m_shine = shine ? &shine->gameObject() : nullptr; }

    float FadeAnimationDuration = 0.3f;

protected:
    SingletonCanvasController() = default;

    engine::Ref<engine::GameObject> m_shine;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    ScreenCallback _onComplete;
    engine::TweenRef _shineSeq;
    engine::TweenRef _fade;
};
