/*
 * Fades screens in and out and runs what goes with it: the spinning shine and the callback kept
 * until the next hide. CanvasController owns the state and passes its tweens and callback by
 * reference to the static ScreenTransition steps, which replace or clear them. Show asks the
 * registry first and turns into a Hide when refused. Both fades and the instant hide kill the
 * running fade before they touch the screen, so two fades never drive one group.
 */
#include "presentation/canvas_controller.h"

#include <exception>
#include <utility>

#include "engine/log.h"
#include "engine/ui_tweens.h"
#include "presentation/ui_manager.h"

void ScreenTransition::FetchParts(const engine::Component& screen, engine::Ref<engine::Canvas>& canvas,
                                  engine::Ref<engine::CanvasGroup>& group) {
    if (canvas && group) return;
    canvas = screen.GetComponent<engine::Canvas>();
    group = screen.GetComponent<engine::CanvasGroup>();
}

void ScreenTransition::FadeIn(engine::Canvas* canvas, engine::CanvasGroup* group, float duration,
                              engine::TweenRef& fade) {
    // The old fade is dropped without its OnComplete; otherwise a fade-out cut short here would
    // still switch the canvas off.
    fade.Kill();
    if (canvas) canvas->SetEnabled(true);
    if (!group) return;
    group->SetInteractable(true);
    // The completion holds a Ref and checks it, because the group may be destroyed before the fade
    // ends.
    engine::Ref<engine::CanvasGroup> g(group);
    fade = engine::UiTweens::FadeTo(*group, 1.f, duration).OnComplete([g] {
        if (g) g->SetBlocksRaycasts(true);
    });
}

void ScreenTransition::FadeOut(engine::Canvas* canvas, engine::CanvasGroup* group, float duration,
                               engine::TweenRef& fade) {
    fade.Kill();
    // With no group there is nothing to fade, so the canvas goes off at once.
    if (!group) {
        if (canvas) canvas->SetEnabled(false);
        return;
    }
    group->SetInteractable(false);
    engine::Ref<engine::Canvas> c(canvas);
    engine::Ref<engine::CanvasGroup> g(group);
    fade = engine::UiTweens::FadeTo(*group, 0.f, duration).OnComplete([c, g] {
        if (c) c->SetEnabled(false);
        if (g) g->SetBlocksRaycasts(false);
    });
}

void ScreenTransition::HideAtOnce(engine::Canvas* canvas, engine::CanvasGroup* group, engine::TweenRef& fade) {
    fade.Kill();
    if (group) group->SetInteractable(false);
    if (canvas) canvas->SetEnabled(false);
    if (group) group->SetBlocksRaycasts(false);
}

void ScreenTransition::StartShine(engine::GameObject* shine, engine::TweenRef& seq) {
    seq.Kill(true);
    if (!shine) return;
    // FastBeyond360 is needed because by the shortest way 360 degrees equals 0 and nothing would
    // turn. Linear easing keeps 36 degrees per second, so the loop has no visible seam.
    auto& spin = engine::Tweens::LocalRotate(shine->transform(), {0.f, 0.f, 360.f}, 10.f,
                                             engine::RotateMode::FastBeyond360)
                     .SetEase(engine::Ease::Linear);
    auto& s = engine::Tweens::Sequence();
    s.Append(spin);
    // The target lets Tweens::IsTweening find this spin by the shine object.
    s.SetLoops(-1, engine::LoopType::Restart).SetTarget(shine);
    seq = s;
}

void ScreenTransition::StopShine(engine::TweenRef& seq) {
    seq.Kill(true);
    seq.reset();
}

void ScreenTransition::RunOnce(ScreenCallback& stored) {
    if (!stored) return;
    // The slot is emptied before the call, since the callback may Show this screen again and store
    // a new one; clearing afterwards would lose it. The explicit nullptr matters because a
    // moved-from std::function has no guaranteed state.
    ScreenCallback run = std::move(stored);
    stored = nullptr;
    try {
        run();
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    } catch (...) {
        engine::Log::Exception("screen callback threw a non-standard exception");
    }
}

void CanvasController::Awake() { Init(); }

void CanvasController::Init() { ScreenTransition::FetchParts(*this, _canvas, _canvasGroup); }

void CanvasController::SetShine(engine::Transform* shine) {
    m_shine = shine ? &shine->gameObject() : nullptr;
}

void CanvasController::Show(ScreenCallback onComplete) {
    Init();
    UiManager* registry = UiManager::Instance();
    if (registry && !registry->OnUiShow(this)) {
        // This also runs the callback left by an earlier Show; the onComplete passed to the
        // refused one is dropped without running.
        Hide();
        return;
    }
    _onComplete = std::move(onComplete);
    ScreenTransition::FadeIn(_canvas.get(), _canvasGroup.get(), FadeAnimationDuration, _fade);
    if (m_shine) ScreenTransition::StartShine(m_shine.get(), _shineSeq);
}

void CanvasController::Hide() {
    Init();
    // Reported before the callback runs, so a screen the callback shows reaches the registry after
    // this hide.
    if (UiManager* registry = UiManager::Instance()) registry->OnUiHide(this);
    ScreenTransition::FadeOut(_canvas.get(), _canvasGroup.get(), FadeAnimationDuration, _fade);
    // The shine stops before the callback, so a callback that shows this screen again keeps
    // the fresh shine it starts.
    ScreenTransition::StopShine(_shineSeq);
    ScreenTransition::RunOnce(_onComplete);
}

void CanvasController::HideInstant() {
    if (UiManager* registry = UiManager::Instance()) registry->OnUiHide(this);
    ScreenTransition::HideAtOnce(_canvas.get(), _canvasGroup.get(), _fade);
    ScreenTransition::RunOnce(_onComplete);
}
