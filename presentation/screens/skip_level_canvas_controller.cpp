/*
 * Decides on each show request whether to slide in the offer to skip a level for a rewarded ad.
 * Create builds the hidden screen and hands it its panel and button. Show wires the button from
 * the slide's callback, and an ad success leads to OnSuccess, which closes the screen before
 * asking the game manager for the skip.
 */
#include "presentation/screens/skip_level_canvas_controller.h"

#include <utility>

#include "foundation/remote_config_utility.h"
#include "foundation/vesk_game_manager.h"
#include "level_play/level_manager.h"
#include "monetization/ad_entry/ad_analytics.h"
#include "presentation/screen_parts.h"

void SkipLevelCanvasController::Awake() {
    CanvasController::Awake();
    _skipLevelFailCount = RemoteConfigUtility::GetInstance().GetFloat(RemoteKey::SKIP_LEVEL_FAIL_COUNT);
    _panel.PlaceHidden();
    Init();
}

void SkipLevelCanvasController::Show(ScreenCallback onComplete) {
    ++_offers;
    auto* levels = LevelManager::Instance();
    // A refused request returns without running onComplete: with a threshold of 3, two fails stop
    // here and three go on.
    if (!levels || !ShouldOffer(_skipLevelFailCount, levels->GetFailCountPersistent(), levels->IsChallengeLevel()))
        return;
    CanvasController::Show(std::move(onComplete));
    // The slide and the ad call back later, so each callback holds a Ref and checks it, in case
    // the screen is gone by then.
    engine::Ref<SkipLevelCanvasController> self(this);
    _panel.Slide(true, [self] {
        if (!self) return;
        if (auto* button = self->m_skipLevelButton.get())
            button->Init(
                RewardType::SkipLevel,
                [self] {
                    if (self) self->OnSuccess();
                },
                [self] {
                    if (self) self->OnFail();
                },
                "", nullptr, false, nullptr);
        VeskEvent::SendRewardedOfferShownEvent(RewardType::SkipLevel);
    });
}

void SkipLevelCanvasController::Hide() {
    // Off before the panel moves, so a press during the slide-out cannot ask for an ad.
    if (auto* button = m_skipLevelButton.get()) button->SetButtonInteractable(false);
    _panel.Slide(false);
    CanvasController::Hide();
}

void SkipLevelCanvasController::OnSuccess() {
    Hide();
    if (auto* flow = gameObject().world().FindFirstObjectOfType<VeskGameManager>()) flow->SkipLevel();
}

SkipLevelCanvasController* SkipLevelCanvasController::Create(engine::World& world, engine::Transform& root) {
    engine::GameObject* go = ScreenParts::HiddenScreenObject(world, root, "SkipLevelCanvas", 5);
    OfferPanel panel;
    OfferPanel::Built parts = panel.Build(world, go->transform(), "SkipLevel", {400.f, 330.f}, 600.f, "SKIP LEVEL",
                                          "WATCH", {0.2f, 0.5f, 0.9f, 1.f});
    parts.amount->SetText(">>");
    auto* screen = go->AddComponent<SkipLevelCanvasController>();
    screen->_panel = panel;
    screen->m_skipLevelButton = parts.button;
    // The component gets the built panel only after it was added, so anything Awake placed was not
    // this one.
    screen->_panel.PlaceHidden();
    return screen;
}
