/*
 * Runs the challenge-won screen from its construction to the payout. Show resets the state of one
 * win, then starts the plain claim's delay, the rewarded button and the multiplier bar, whose
 * reports keep the current multiplier and the texts in step. Both claims go through one payment
 * step guarded by a flag that Show clears, then run the continuation and hide the screen.
 */
#include "meta_features/challenge/challenge_success_canvas.h"

#include <utility>

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/input.h"
#include "foundation/currency_manager.h"
#include "foundation/extensions/math_extensions.h"
#include "foundation/game_constants.h"
#include "meta_features/challenge/challenge_manager.h"
#include "monetization/ad_entry/ad_analytics.h"
#include "presentation/resources_animation_controller.h"
#include "presentation/screen_parts.h"
#include "presentation/screens/hud_screen_builder.h"
#include "presentation/ui_manager.h"

namespace {

// The reward times the multiplier, truncated to whole gold.
int Times(int amount, float multiplier) { return MathExtensions::ClampToInt(static_cast<double>(amount) * multiplier); }

}  // namespace

ChallengeSuccessCanvas* ChallengeSuccessCanvas::Create(engine::World& world, engine::Transform& root) {
    using namespace ScreenParts;
    engine::GameObject* go = HiddenScreenObject(world, root, "ChallengeSuccessCanvas", 10);
    auto& s = go->transform();
    AddImage(world, s, "ChallengeSuccessDim", {0.f, 0.f}, {1080.f, 1920.f}, glm::vec4(0.f, 0.f, 0.f, 0.7f));
    AddText(world, s, "ChallengeSuccessTitle", {0.f, 560.f}, {900.f, 140.f}, "CHALLENGE WON!", 80);
    LevelEndMiniGameManager* bar = HudScreens::BuildMultiplierBar(world, s, {0.f, 200.f});
    AddImage(world, s, "ChallengeGoldIcon", {-90.f, -20.f}, {76.f, 76.f}, glm::vec4(1.f, 0.8f, 0.15f, 1.f), "icon_gold")
        ->SetRaycastTarget(false);
    engine::Text* gold = AddText(world, s, "ChallengeGoldText", {100.f, -20.f}, {300.f, 90.f}, "", 60);
    engine::Button* rewarded = AddButton(world, s, "ChallengeRewardedButton", {0.f, -260.f}, {640.f, 150.f}, "CLAIM X2",
                                         glm::vec4(0.2f, 0.7f, 0.25f, 1.f));
    auto* rewardedButton = rewarded->gameObject().AddComponent<VeskRewardedButton>();
    rewardedButton->m_button = rewarded;
    engine::Button* plain = AddButton(world, s, "ChallengeClaimButton", {0.f, -460.f}, {420.f, 110.f}, "CLAIM",
                                      glm::vec4(0.45f, 0.45f, 0.5f, 1.f));
    // Stays hidden until the delay started by Show has run out.
    plain->gameObject().SetActive(false);

    auto* screen = go->AddComponent<ChallengeSuccessCanvas>();
    screen->m_levelEndMiniGame = bar;
    screen->m_rewardedButton = rewardedButton;
    // This is the rewarded button's own label, so its starting caption is replaced at the first
    // multiplier report.
    screen->m_multiplierText = rewarded->gameObject().GetComponentInChildren<engine::Text>(true);
    screen->m_loseItButton = plain;
    screen->m_goldText = gold;
    return screen;
}

void ChallengeSuccessCanvas::Show(int order, int reward, std::function<void()> onAction) {
    // The reward has to be stored before the bar starts, since each report multiplies it for the
    // gold text.
    _order = order;
    _reward = reward;
    _onAction = std::move(onAction);
    _claimed = false;

    if (auto* plain = m_loseItButton.get()) plain->gameObject().SetActive(false);
    // A second Show without a Hide between them would otherwise leave the first delay running, and
    // the plain claim would appear too early.
    if (_plainButtonDelay) StopRoutine(_plainButtonDelay);
    _plainButtonDelay = StartRoutine(ActivatePlainButton(GameConstants::GetButtonDelay()));

    VeskEvent::SendRewardedOfferShownEvent(RewardType::ChallengeDynamicBar);
    _currentMultiplier = 2.f;
    // Each Show gets a new bag, shared with the rewarded button. The -1 holds the place until
    // RewardedClaim writes the multiplier really paid into the same bag.
    _params = std::make_shared<Params>(Params::New().Set("multiplier", -1));

    if (auto* button = m_rewardedButton.get()) {
        engine::Ref<ChallengeSuccessCanvas> self(this);
        // The first callback pays once the ad succeeds. The later one stops the bar when the ad
        // starts, so the multiplier cannot move on while the ad plays.
        button->Init(
            RewardType::ChallengeDynamicBar,
            [self] {
                if (self) self->RewardedClaim();
            },
            nullptr, "",
            [self] {
                if (self) self->StopMiniGame();
            },
            false, _params);
    }
    if (auto* bar = m_levelEndMiniGame.get()) {
        engine::Ref<ChallengeSuccessCanvas> self(this);
        bar->StartMiniGame(WinUiMultiplierManager::MultiplierType::ChallengeEnd, [self](float m) {
            if (self) self->OnMultiplier(m);
        });
    }
    // The texts before the bar's first report.
    OnMultiplier(_currentMultiplier);
    // The continuation is not passed on here, because it must run at the claim and not when the
    // screen has appeared.
    CanvasController::Show(nullptr);
}

// With a reward of 100 and a multiplier of 1.5 the button reads "CLAIM X1.5" and the gold text
// 150. A whole multiplier prints without decimals, as in "CLAIM X2".
void ChallengeSuccessCanvas::OnMultiplier(float multiplier) {
    _currentMultiplier = multiplier;
    if (auto* text = m_multiplierText.get()) text->SetText(fmt::format("CLAIM X{0}", multiplier));
    if (auto* text = m_goldText.get()) text->SetText(std::to_string(Times(_reward, multiplier)));
}

engine::Routine ChallengeSuccessCanvas::ActivatePlainButton(float delay) {
    // Waits in real time, so a changed game time scale does not stretch the delay.
    co_await engine::WaitForSecondsRealtime{delay};
    // The wait is over, so the handle is cleared and neither Show nor Hide tries to stop this
    // routine later.
    _plainButtonDelay = {};
    auto* plain = m_loseItButton.get();
    if (!plain) co_return;
    plain->gameObject().SetActive(true);
    engine::Ref<ChallengeSuccessCanvas> self(this);
    // The routine runs again for each Show, so the listener of the last one is removed before a
    // new one is added.
    plain->onClick.RemoveAllListeners();
    plain->onClick.AddListener([self] {
        if (self) self->Claim();
    });
}

// Reached from the ad's start, the rewarded claim and Hide, so it is often called on a bar that
// has already stopped.
void ChallengeSuccessCanvas::StopMiniGame() {
    if (auto* bar = m_levelEndMiniGame.get()) bar->StopMiniGame();
}

void ChallengeSuccessCanvas::Claim() {
    // A refused payment ends the claim here, so a repeated press neither runs the continuation nor
    // hides the screen again.
    if (!Pay(_reward, false)) return;
    // The member is emptied before the call, so the continuation cannot be run a second time from
    // within itself. A null continuation is skipped.
    if (auto action = std::exchange(_onAction, nullptr)) action();
    Hide();
}

void ChallengeSuccessCanvas::RewardedClaim() {
    // Pay makes this test too, but here it also keeps a late ad result from changing the bag after
    // the plain claim has paid.
    if (_claimed) return;
    if (_params) _params->Set("multiplier", static_cast<double>(_currentMultiplier));
    StopMiniGame();
    if (!Pay(Times(_reward, _currentMultiplier), true)) return;
    if (auto action = std::exchange(_onAction, nullptr)) action();
    Hide();
}

// Paid in the claim's frame; the fly-in only brings the top bar's shown balance up.
bool ChallengeSuccessCanvas::Pay(int amount, bool rewarded) {
    if (_claimed) return false;
    // Set before the payout is recorded or gold is added, so a call that comes back in during
    // either one is refused.
    _claimed = true;
    // The payout is recorded even when the amount is 0 or there is no currency manager. Those
    // cases still return true, so the claim completes and the screen closes.
    if (auto* manager = ChallengeManager::Instance()) manager->AddPayout({_order, amount, rewarded});
    auto* currency = CurrencyManager::Instance();
    if (!currency || amount <= 0) return true;
    auto* fly = UiManager::Get<ResourcesAnimationController>();
    if (!fly) {
        currency->AddGold(amount, GoldSource);
        return true;
    }
    // The shown balance is held back until RevealGold is called with the same amount. The two
    // amounts must match for the shown balance to meet the real one.
    currency->AddGoldShownLater(amount, GoldSource);
    engine::GameObject* pressed = rewarded ? (m_rewardedButton ? &m_rewardedButton->gameObject() : nullptr)
                                           : (m_loseItButton ? &m_loseItButton->gameObject() : nullptr);
    // Without the button the icons start from the zero point.
    const glm::vec2 from = pressed ? engine::Input::ScreenCenterOf(*pressed) : glm::vec2(0.f);
    // The callback holds the currency manager and not this screen, which the claim hides while the
    // icons may still be flying.
    engine::Ref<CurrencyManager> shown(currency);
    fly->Show(glm::vec3(from, 0.f), amount,
              [shown, amount] {
                  if (shown) shown->RevealGold(amount);
              },
              ResourceAnimationType::Gold, true);
    return true;
}

void ChallengeSuccessCanvas::Hide() {
    StopMiniGame();
    // Stops a delay still pending, so it cannot switch the plain claim on after the screen has
    // been hidden.
    if (_plainButtonDelay) {
        StopRoutine(_plainButtonDelay);
        _plainButtonDelay = {};
    }
    CanvasController::Hide();
}
