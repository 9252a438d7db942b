#pragma once
// The HUD strip shown during play: the money and gold balances in short K/M/B form, the
// level caption, the goal icons of the level, and the button into the challenge menu with
// its alert badge. Balances are always the saved ones, refreshed on Show and on every
// CurrencyManager::OnMoneyChanged; the registered top bar pulses the icon of each gain.
//
//   if (auto* topBar = UiManager::Get<TopBarCanvasController>()) topBar->SetText("Challenge 3");
#include <functional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/tween.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "presentation/canvas_controller.h"

class LevelGoalComponent;

class TopBarCanvasController : public CanvasController {
public:
    static constexpr const char* AlertShowedPref = "AlertShowed";

    // Balances, the level number and the challenge button first, then the ordinary show.
    void Show(ScreenCallback onComplete = nullptr) override;
    // Pulses a balance's icon on each gain (CurrencyManager::OnBalanceGain).
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Every text under the money (gold) object gets the shown balance in K/M/B form: the saved
    // one less the rewards still flying in.
    void SetMoney();
    void SetGold();
    // "LEVEL {0}".
    void SetLevel(int level);
    // A caption of the caller's own (challenge levels).
    void SetText(const std::string& levelName);
    // The button shows exactly when challenges are unlocked, and then opens the menu and runs
    // its set-up action.
    void SetChallengeButton();
    // The button's click: the menu, and one opened alert counted when the badge shows.
    void ChallengeClick();
    // Shows or hides the challenge button (around challenge levels).
    void EnableChallengeLevel(bool active);
    // Badge shown, shaking once every 4 s; HideAlert stops and hides it.
    void OpenAlert();
    void HideAlert();

    // The goal icons; when the scene set none, the first one under the bar.
    LevelGoalComponent* GetLevelGoalComponent();

    // Pulses the money icon (isMoney) or the gold icon: out to 110 x 110 and back, then
    // rests at 93 x 93. A pulse still running is completed first, so pulses never stack.
    void SetTween(bool isMoney);

    // Remote IS_CHALLENGE_ENABLED, from level number 2 on.
    static bool IsChallengeUnlocked();

    // Scene set-up.
    void SetBalanceIcons(engine::RectTransform* moneyImage, engine::RectTransform* goldImage);
    void SetBalanceObjects(engine::GameObject* moneyObject, engine::GameObject* goldObject);
    void SetLevelText(engine::Text* levelText) { m_levelText = levelText; }
    void SetLevelGoalComponent(LevelGoalComponent* goal);
    // The button's object; its Button component takes the clicks.
    void SetChallengeButton(engine::GameObject* button);
    void SetChallengeAlert(engine::Image* alert) { m_challengeAlert = alert; }
    // What the challenge click opens (the challenge menu).
    void SetChallengeMenuOpener(std::function<void()> open) { _openChallengeMenu = std::move(open); }
    // What runs each time the unlocked button is set up (the challenge tutorial).
    void SetChallengeButtonSetUp(std::function<void()> setUp) { _challengeButtonSetUp = std::move(setUp); }

    engine::Text* levelText() const { return m_levelText.get(); }
    // The balance icons: where reward fly-ins land.
    engine::RectTransform* moneyImage() const { return m_moneyImage.get(); }
    engine::RectTransform* goldImage() const { return m_goldImage.get(); }
    std::vector<engine::Text*> moneyTexts() const;
    std::vector<engine::Text*> goldTexts() const;
    engine::GameObject* challengeButton() const { return m_challengeButton.get(); }

private:
    static std::vector<engine::Text*> TextsUnder(const engine::GameObject* holder);
    // Every text under holder, in the order TextsUnder lists them, shows balance.
    static void WriteBalance(const engine::GameObject* holder, int balance);

    engine::Ref<LevelGoalComponent> m_levelGoalComponent;
    engine::Ref<engine::RectTransform> m_moneyImage;
    engine::Ref<engine::RectTransform> m_goldImage;
    engine::Ref<engine::GameObject> m_moneyObject;
    engine::Ref<engine::GameObject> m_goldObject;
    engine::Ref<engine::Text> m_levelText;
    engine::Ref<engine::GameObject> m_challengeButton;
    engine::Ref<engine::Image> m_challengeAlert;
    engine::TweenRef _animationTweenImageMoney;
    engine::TweenRef _animationTweenImageGold;
    engine::TweenRef _alertSequence;
    std::function<void()> _openChallengeMenu;
    std::function<void()> _challengeButtonSetUp;
    engine::EventTokens _balanceTokens;
    engine::EventToken _gainToken;
};
