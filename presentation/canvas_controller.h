#pragma once
// Base of every screen. A screen's own object carries its canvas (drawing on or off) and
// its fade group (alpha, taps, raycasts); showing and hiding fade the group over
// FadeAnimationDuration. Game code reaches screens only through UiManager::Get<T>().
//
//   if (auto* offer = UiManager::Get<CoinOfferCanvasController>()) offer->Show(onClosed);
//
// Hidden means: canvas off, group neither interactable nor blocking raycasts.
#include <functional>

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/tween.h"

using ScreenCallback = std::function<void()>;

// The show and hide steps both screen bases (CanvasController and
// SingletonCanvasController<T>) are made of, so the two cannot drift apart.
struct ScreenTransition {
    // When either part is missing, fetches both from the screen's own object.
    static void FetchParts(const engine::Component& screen, engine::Ref<engine::Canvas>& canvas,
                           engine::Ref<engine::CanvasGroup>& group);
    // Canvas on and taps on at once; raycasts are blocked only once the fade-in is done,
    // so a tap during the fade falls through to what is behind.
    static void FadeIn(engine::Canvas* canvas, engine::CanvasGroup* group, float duration, engine::TweenRef& fade);
    // Taps off at once; canvas and raycasts off once the fade-out is done.
    static void FadeOut(engine::Canvas* canvas, engine::CanvasGroup* group, float duration, engine::TweenRef& fade);
    // Everything off now; alpha is left as it is.
    static void HideAtOnce(engine::Canvas* canvas, engine::CanvasGroup* group, engine::TweenRef& fade);
    // Spins shine about z, a full turn every 10 s, until StopShine.
    static void StartShine(engine::GameObject* shine, engine::TweenRef& seq);
    static void StopShine(engine::TweenRef& seq);
    // Runs the stored callback and forgets it, so a later hide cannot run it again.
    // A throwing callback is logged; the hide goes on.
    static void RunOnce(ScreenCallback& stored);
};

class CanvasController : public engine::Component {
public:
    // Wake-up: fetches the canvas and the group.
    void Awake() override;
    // onComplete is kept (replacing the one of an earlier Show) and runs at the next Hide or
    // HideInstant. A Show the registry refuses hides the screen instead and keeps nothing.
    virtual void Show(ScreenCallback onComplete = nullptr);
    virtual void Hide();
    virtual void HideInstant();
    void Init();

    // Scene set-up: the element that spins while the screen is shown (none on most screens).
    void SetShine(engine::Transform* shine);

    float FadeAnimationDuration = 0.3f;

protected:
    engine::Ref<engine::GameObject> m_shine;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    ScreenCallback _onComplete;
    engine::TweenRef _shineSeq;
    // The running show or hide fade: a new one replaces it, so a Show during a fade-out
    // is not switched off when that old fade ends.
    engine::TweenRef _fade;
};
