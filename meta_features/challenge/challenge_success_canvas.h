#pragma once
// The challenge-won screen: the challenge's gold reward under the swinging multiplier bar, a
// rewarded claim paying the reward times the multiplier after an ad, and a plain claim
// (after the button delay) paying the reward. The continuation runs at the claim.
//
//   screen->Show(order, data.rewardAmount, [] { BackToThePlayersLevel(); });
//
// Each Show pays at most once: whichever claim comes first wins; later presses, late ad
// results and hides pay nothing. Built in code as "ChallengeSuccessCanvas" with
// "ChallengeRewardedButton", "ChallengeClaimButton", "ChallengeGoldText" and a "MultiplierBar".
#include <functional>
#include <memory>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui_button.h"
#include "engine/ui_text.h"
#include "engine/world.h"
#include "foundation/sdk/params.h"
#include "merge_board/vesk_rewarded_button.h"
#include "presentation/canvas_controller.h"
#include "presentation/multiplier_bar.h"

class ChallengeSuccessCanvas : public CanvasController {
public:
    static constexpr const char* GoldSource = "Challenge";

    // order: the won challenge's, for the payout record.
    void Show(int order, int reward, std::function<void()> onAction);
    using CanvasController::Show;
    void Hide() override;

    // The plain claim: the reward as it is.
    void Claim();
    // The rewarded ad's success: the reward times the multiplier the bar stopped on.
    void RewardedClaim();

    int reward() const { return _reward; }
    float currentMultiplier() const { return _currentMultiplier; }
    bool claimed() const { return _claimed; }

    static ChallengeSuccessCanvas* Create(engine::World& world, engine::Transform& root);

    engine::Ref<LevelEndMiniGameManager> m_levelEndMiniGame;
    engine::Ref<VeskRewardedButton> m_rewardedButton;
    engine::Ref<engine::Text> m_multiplierText;
    engine::Ref<engine::Button> m_loseItButton;
    engine::Ref<engine::Text> m_goldText;

    // The bar's report: the multiplier under its indicator, shown on the claim and the amount.
    void OnMultiplier(float multiplier);

private:
    void StopMiniGame();
    engine::Routine ActivatePlainButton(float delay);
    // Pays now and flies the icons from the pressed button; false when this Show has paid.
    bool Pay(int amount, bool rewarded);

    int _order = 0;
    int _reward = 0;
    float _currentMultiplier = 2.f;
    bool _claimed = false;
    std::function<void()> _onAction;
    std::shared_ptr<Params> _params;
    engine::RoutineHandle _plainButtonDelay{};
};
