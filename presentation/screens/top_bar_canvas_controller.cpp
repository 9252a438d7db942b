/*
 * Writes the balances, the level caption and the challenge button whenever the bar is shown, then
 * keeps the balances fresh through CurrencyManager events. A balance travels from CurrencyManager
 * through NumberConverter into each text below its holder object, so both currencies share one
 * path. Gains arrive on a separate event and run a size tween on one icon. Scene references and
 * callbacks are tested before use, so a bar with parts left unset still works with the rest.
 */
#include "presentation/screens/top_bar_canvas_controller.h"

#include "engine/ease.h"
#include "engine/transform.h"
#include "engine/type_verdicts.h"
#include "engine/ui_tweens.h"
#include "foundation/currency_manager.h"
#include "foundation/extensions/math_extensions.h"
#include "foundation/number_converter.h"
#include "foundation/remote_config_utility.h"
#include "foundation/vesk_game_manager.h"
#include "foundation/vesk_pref_adapter.h"
#include "presentation/screens/level_goal_component.h"
#include "presentation/ui_manager.h"

void TopBarCanvasController::Show(ScreenCallback onComplete) {
    // Everything is written before the base class starts its show, so the bar doesn't appear with
    // old values. SetLevel also replaces a caption given earlier through SetText.
    SetMoney();
    SetGold();
    SetLevel(VeskGameManager::GetLevel());
    SetChallengeButton();
    CanvasController::Show(std::move(onComplete));
}

// Only the top bar the registry hands out pulses, as when the currencies asked it for one.
void TopBarCanvasController::Awake() {
    CanvasController::Awake();
    engine::Ref<TopBarCanvasController> self(this);
    // The registry is asked at each gain, not at subscription, so a bar that becomes the
    // registered one later starts pulsing without subscribing again.
    _gainToken = CurrencyManager::OnBalanceGain.Subscribe([self](bool isMoney) {
        if (self && UiManager::Get<TopBarCanvasController>() == self.get()) self->SetTween(isMoney);
    });
}

// Disabling keeps the subscriptions, so each enable adds a pair: harmless, it only
// refreshes twice.
void TopBarCanvasController::OnEnable() {
    engine::Ref<TopBarCanvasController> self(this);
    _balanceTokens += CurrencyManager::OnMoneyChanged.Subscribe([self] {
        if (self) self->SetMoney();
    });
    // Gold listens to the same event as money, because a gold change is announced there too.
    _balanceTokens += CurrencyManager::OnMoneyChanged.Subscribe([self] {
        if (self) self->SetGold();
    });
}

void TopBarCanvasController::OnDestroy() {
    // The tokens pile up over repeated enables, so this one call drops the pairs of every enable.
    _balanceTokens.Clear();
    _gainToken.Reset();
}

std::vector<engine::Text*> TopBarCanvasController::TextsUnder(const engine::GameObject* holder) {
    return holder ? holder->GetComponentsInChildren<engine::Text>(true) : std::vector<engine::Text*>{};
}

std::vector<engine::Text*> TopBarCanvasController::moneyTexts() const { return TextsUnder(m_moneyObject.get()); }
std::vector<engine::Text*> TopBarCanvasController::goldTexts() const { return TextsUnder(m_goldObject.get()); }

namespace {
// TextsUnder's walk, writing each text as it is met instead of listing them first (setting a
// text changes nothing the walk reads), and asking each component's type once per type.
void WriteUnder(const engine::GameObject& go, const std::string& shown) {
    // The holder's own texts come first, then each child's subtree, depth first. Activity isn't
    // looked at, so switched-off texts stay current for when they reappear.
    for (const auto& c : go.components())
        if (engine::IsA<engine::Text>(c.get())) static_cast<engine::Text*>(c.get())->SetText(shown);
    for (const engine::Transform* child : go.transform().children()) WriteUnder(child->gameObject(), shown);
}
}  // namespace

void TopBarCanvasController::WriteBalance(const engine::GameObject* holder, int balance) {
    // Converted once for all texts of the walk; 1234 becomes "1.23K".
    const std::string shown = NumberConverter::ConvertToKMB_Format(balance);
    if (holder) WriteUnder(*holder, shown);
}

void TopBarCanvasController::SetMoney() { WriteBalance(m_moneyObject.get(), CurrencyManager::GetShownMoney()); }
void TopBarCanvasController::SetGold() { WriteBalance(m_goldObject.get(), CurrencyManager::GetShownGold()); }

void TopBarCanvasController::SetLevel(int level) { SetText("LEVEL " + std::to_string(level)); }

void TopBarCanvasController::SetText(const std::string& levelName) {
    if (m_levelText) m_levelText->SetText(levelName);
}

bool TopBarCanvasController::IsChallengeUnlocked() {
    return RemoteConfigUtility::GetInstance().GetBool(RemoteKey::IS_CHALLENGE_ENABLED) && VeskGameManager::GetLevel() > 1;
}

void TopBarCanvasController::SetChallengeButton() {
    const bool unlocked = IsChallengeUnlocked();
    EnableChallengeLevel(unlocked);
    // A locked button has just been hidden, so it needs neither listener nor set-up action.
    if (!unlocked || !m_challengeButton) return;
    if (auto* button = m_challengeButton->GetComponent<engine::Button>()) {
        engine::Ref<TopBarCanvasController> self(this);
        // This runs on every Show. Without the removal, listeners would add up and one tap would
        // open the menu several times. Listeners added elsewhere to this button go too.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self] {
            if (self) self->ChallengeClick();
        });
    }
    if (_challengeButtonSetUp) _challengeButtonSetUp();
}

void TopBarCanvasController::ChallengeClick() {
    if (_openChallengeMenu) _openChallengeMenu();
    // Tested after the menu opener has run, so an opener that hides the badge also prevents the
    // count.
    if (m_challengeAlert && m_challengeAlert->gameObject().activeSelf()) {
        const int shown = VeskPrefAdapter::GetInt(AlertShowedPref, 0);
        VeskPrefAdapter::SetInt(AlertShowedPref, MathExtensions::AddClamped(shown, 1));
        HideAlert();
    }
}

void TopBarCanvasController::EnableChallengeLevel(bool active) {
    if (m_challengeButton) m_challengeButton->SetActive(active);
}

void TopBarCanvasController::OpenAlert() {
    _alertSequence.Kill(false);
    if (!m_challengeAlert) return;
    auto& badge = m_challengeAlert->gameObject();
    auto& seq = engine::Tweens::Sequence();
    seq.Append(engine::Tweens::ShakeRotation(badge.transform(), 1.f, glm::vec3(0.f, 0.f, 50.f), 20, 45.f))
        .AppendInterval(3.f)
        .SetLoops(-1);
    seq.SetTarget(&badge);
    _alertSequence = seq;
    badge.SetActive(true);
}

void TopBarCanvasController::HideAlert() {
    _alertSequence.Kill(false);
    if (m_challengeAlert) m_challengeAlert->gameObject().SetActive(false);
}

void TopBarCanvasController::SetTween(bool isMoney) {
    engine::RectTransform* icon = isMoney ? m_moneyImage.get() : m_goldImage.get();
    engine::TweenRef& pulse = isMoney ? _animationTweenImageMoney : _animationTweenImageGold;
    // Killing with completion runs the old pulse's OnComplete at once, which sets 93 x 93. The new
    // tween therefore starts from the resting size, not from a half-grown one.
    pulse.Kill(true);
    if (!icon) return;
    engine::Ref<engine::RectTransform> target(icon);
    pulse = engine::UiTweens::SizeTo(*icon, {110.f, 110.f}, 0.2f)
                .SetEase(engine::Ease::Linear)
                .SetLoops(2, engine::LoopType::Yoyo)
                .OnComplete([target] {
                    // The way back ends at the size the pulse began with, so an icon that started
                    // at 80 is put to 93 here.
                    if (auto* rect = target.get()) rect->SetSizeDelta({93.f, 93.f});
                });
}

LevelGoalComponent* TopBarCanvasController::GetLevelGoalComponent() {
    // Searched on first use and kept; the search includes inactive children.
    if (!m_levelGoalComponent) m_levelGoalComponent = GetComponentInChildren<LevelGoalComponent>(true);
    return m_levelGoalComponent.get();
}

void TopBarCanvasController::SetBalanceIcons(engine::RectTransform* moneyImage, engine::RectTransform* goldImage) {
    m_moneyImage = moneyImage;
    m_goldImage = goldImage;
}

void TopBarCanvasController::SetBalanceObjects(engine::GameObject* moneyObject, engine::GameObject* goldObject) {
    m_moneyObject = moneyObject;
    m_goldObject = goldObject;
}

void TopBarCanvasController::SetLevelGoalComponent(LevelGoalComponent* goal) { m_levelGoalComponent = goal; }

void TopBarCanvasController::SetChallengeButton(engine::GameObject* button) { m_challengeButton = button; }
