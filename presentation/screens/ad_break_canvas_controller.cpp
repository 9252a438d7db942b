/*
 * Shows a short notice before an ad and pays gold for it afterwards. Show fades the screen in and
 * then runs Sequence, which waits, calls the caller back, waits again and hides the screen.
 * OnCompleteAd hides it as well, adds the gold and starts the fly-in. The remote switch is read
 * once, in Awake, and while it is off Show and OnCompleteAd leave the screen and the balance
 * alone.
 */
#include "presentation/screens/ad_break_canvas_controller.h"

#include <algorithm>
#include <utility>

#include "engine/input.h"
#include "foundation/currency_manager.h"
#include "foundation/remote_config_utility.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_garbage_collector.h"
#include "presentation/resources_animation_controller.h"
#include "presentation/screen_parts.h"
#include "presentation/ui_manager.h"

void AdBreakCanvasController::Awake() {
    CanvasController::Awake();
    s_instance = this;
    auto& remote = RemoteConfigUtility::GetInstance();
    _adBreakActive = remote.GetBool(RemoteKey::AD_BREAK_ENABLED);
    if (!_adBreakActive) return;
    // Clamped before the cast, because converting a float beyond the range of int is undefined;
    // 2.0e9 lies just inside it. The fraction is dropped, so 25.7 pays 25.
    _coinAmount = static_cast<int>(std::clamp(remote.GetFloat(RemoteKey::AD_BREAK_COIN_AMOUNT), -2.0e9f, 2.0e9f));
    if (auto* text = m_coinText.get()) text->SetText("+" + std::to_string(_coinAmount));
    Init();
}

void AdBreakCanvasController::Show(ScreenCallback onComplete) {
    if (!_adBreakActive) {
        // The caller still gets its callback, at once, so its flow goes on as if the break had
        // been shown.
        if (onComplete) onComplete();
        return;
    }
    Init();
    if (auto* canvas = _canvas.get()) canvas->SetEnabled(true);
    engine::CanvasGroup* group = _canvasGroup.get();
    if (!group) return;
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    // A fade still running from an earlier Show would compete for the same alpha.
    _fade.Kill();
    // The tween may run after the screen or its group is gone, so its callbacks hold checked
    // references rather than plain pointers.
    engine::Ref<AdBreakCanvasController> self(this);
    engine::Ref<engine::CanvasGroup> groupRef(group);
    _fade = engine::Tweens::To([groupRef] { return groupRef ? groupRef->alpha() : 1.f; },
                               [groupRef](float a) {
                                   if (groupRef) groupRef->SetAlpha(a);
                               },
                               1.f, FadeInDuration)
                .SetTarget(&gameObject())
                .OnComplete([self, onComplete = std::move(onComplete)] {
                    if (!self) return;
                    VeskEvent::Event("ad_break");
                    VeskGarbageCollector::CollectGarbage();
                    // Waiting starts only once the fade is complete, so the notice is fully
                    // visible for the whole of WaitingDuration.
                    self->StartRoutine(self->Sequence(onComplete));
                });
}

// The callback is taken by value on purpose: the coroutine keeps its own copy across the waits,
// when the tween that passed it in may be gone.
engine::Routine AdBreakCanvasController::Sequence(ScreenCallback onComplete) {
    co_await engine::WaitForSeconds{WaitingDuration};
    if (onComplete) onComplete();
    // The screen stays up for a second wait after the callback, covering the moment of the change.
    co_await engine::WaitForSeconds{WaitingDuration};
    HideInstant();
}

void AdBreakCanvasController::OnCompleteAd() {
    if (!_adBreakActive) return;
    HideInstant();
    // The gold is the player's when the ad closes; the fly-in only shows it arriving.
    if (auto* currency = CurrencyManager::Instance()) currency->AddGold(_coinAmount, "ad_break", 0);
    // The fly-in starts at the amount's text, or at the zero point when there is none.
    glm::vec3 from(0.f);
    if (auto* text = m_coinText.get()) {
        const glm::vec2 p = engine::Input::ScreenCenterOf(text->gameObject());
        from = {p.x, p.y, 0.f};
    }
    if (auto* fly = UiManager::Get<ResourcesAnimationController>())
        fly->Show(from, _coinAmount, nullptr, ResourceAnimationType::Gold, true);
}

void AdBreakCanvasController::HideInstant() {
    // The registry is told first if there is one; the canvas goes off either way.
    if (UiManager* registry = UiManager::Instance()) registry->OnUiHide(this);
    if (auto* canvas = _canvas.get()) canvas->SetEnabled(false);
}

AdBreakCanvasController* AdBreakCanvasController::Create(engine::World& world, engine::Transform& root) {
    engine::GameObject* go = ScreenParts::HiddenScreenObject(world, root, "AdBreakCanvas", 40);
    auto& t = go->transform();
    ScreenParts::AddImage(world, t, "AdBreakDim", {0.f, 0.f}, {1080.f, 1920.f}, {0.f, 0.f, 0.f, 0.75f});
    ScreenParts::AddText(world, t, "AdBreakText", {0.f, 120.f}, {900.f, 140.f}, "AD BREAK", 96);
    ScreenParts::AddImage(world, t, "AdBreakCoinIcon", {-90.f, -60.f}, {90.f, 90.f}, {1.f, 0.8f, 0.15f, 1.f},
                          "icon_gold")
        ->SetRaycastTarget(false);
    engine::Text* coin = ScreenParts::AddText(world, t, "AdBreakCoinText", {60.f, -60.f}, {220.f, 100.f}, "", 72);
    // The screen wakes before it is handed its text, so the amount is written here.
    auto* screen = go->AddComponent<AdBreakCanvasController>();
    screen->m_coinText = coin;
    // Awake found no text to write to, so an amount of 25 becomes "+25" here; if the break is off
    // the text stays empty.
    if (screen->active()) coin->SetText("+" + std::to_string(screen->coinAmount()));
    return screen;
}
