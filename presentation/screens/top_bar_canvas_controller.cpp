#include "presentation/screens/top_bar_canvas_controller.h"

#include "engine/ease.h"
#include "engine/ui_tweens.h"
#include "presentation/level_goal_component.h"

void TopBarCanvasController::SetTween(bool isMoney) {
    engine::RectTransform* icon = isMoney ? m_moneyImage.get() : m_goldImage.get();
    engine::TweenRef& pulse = isMoney ? _animationTweenImageMoney : _animationTweenImageGold;
    pulse.Kill(true);
    if (!icon) return;
    engine::Ref<engine::RectTransform> target(icon);
    pulse = engine::UiTweens::SizeTo(*icon, {110.f, 110.f}, 0.2f)
                .SetEase(engine::Ease::Linear)
                .SetLoops(2, engine::LoopType::Yoyo)
                .OnComplete([target] {
                    if (auto* rect = target.get()) rect->SetSizeDelta({93.f, 93.f});
                });
}

void TopBarCanvasController::SetBalanceIcons(engine::RectTransform* moneyImage, engine::RectTransform* goldImage) {
    m_moneyImage = moneyImage;
    m_goldImage = goldImage;
}

void TopBarCanvasController::EnableChallengeLevel(bool active) {
    if (m_challengeButton) m_challengeButton->SetActive(active);
}

LevelGoalComponent* TopBarCanvasController::GetLevelGoalComponent() {
    if (!m_levelGoalComponent) m_levelGoalComponent = GetComponentInChildren<LevelGoalComponent>(true);
    return m_levelGoalComponent.get();
}

void TopBarCanvasController::SetLevelGoalComponent(LevelGoalComponent* goal) { m_levelGoalComponent = goal; }

void TopBarCanvasController::SetChallengeButton(engine::GameObject* button) { m_challengeButton = button; }
