#pragma once
// Partial: only what CurrencyManager, GameManager and GameEventHandler need so far; the full class comes later.
//
// The HUD strip shown during play; here the pulse of its balance icons, the goal icons and
// the challenge button.
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/tween.h"
#include "presentation/canvas_controller.h"

class LevelGoalComponent;

class TopBarCanvasController : public CanvasController {
public:
    // Pulses the money icon (isMoney) or the gold icon: out to 110 x 110 and back, then
    // rests at 93 x 93. A pulse still running is completed first, so pulses never stack.
    void SetTween(bool isMoney);

    // Shows or hides the challenge button (around challenge levels).
    void EnableChallengeLevel(bool active);
    // The goal icons; when the scene set none, the first one under the bar.
    LevelGoalComponent* GetLevelGoalComponent();

    // Scene set-up.
    void SetBalanceIcons(engine::RectTransform* moneyImage, engine::RectTransform* goldImage);
    void SetLevelGoalComponent(LevelGoalComponent* goal);
    void SetChallengeButton(engine::GameObject* button);

private:
    engine::Ref<engine::RectTransform> m_moneyImage;
    engine::Ref<engine::RectTransform> m_goldImage;
    engine::Ref<LevelGoalComponent> m_levelGoalComponent;
    engine::Ref<engine::GameObject> m_challengeButton;
    engine::TweenRef _animationTweenImageMoney;
    engine::TweenRef _animationTweenImageGold;
};
