/*
 * Drives one challenge card from the player's level and the stored purchase and completion. Init
 * stores the row's data and calls Refresh, which works out the state again and sets up the view
 * for it. Buying writes the preference that the next Refresh reads, turning Locked into Active.
 * Entering spawns the level and hides the menu.
 */
#include "meta_features/challenge/challenge_card.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/tween.h"
#include "foundation/currency_manager.h"
#include "foundation/sdk/params.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_game_manager.h"
#include "foundation/vesk_pref_adapter.h"
#include "meta_features/challenge/challenge_manager.h"
#include "meta_features/challenge/challenge_menu_canvas_controller.h"
#include "presentation/screens/skip_level_canvas_controller.h"
#include "presentation/screens/top_bar_canvas_controller.h"
#include "presentation/ui_manager.h"

std::string ToString(ChallengeCardViewType type) {
    switch (type) {
        case ChallengeCardViewType::Locked: return "Locked";
        case ChallengeCardViewType::Passive: return "Passive";
        case ChallengeCardViewType::Active: return "Active";
        case ChallengeCardViewType::Completed: return "Completed";
    }
    return "Unknown";
}

bool ChallengeCard::IsBought(int order) { return VeskPrefAdapter::GetInt(PrefPrefix + std::to_string(order), 0) == 1; }

// The order of the tests decides: a won challenge stays Completed whatever the level. With
// unlockLevel 10, a player at level 9 sees Passive even if the card is bought; at 10 it is Locked
// until bought, then Active.
ChallengeCardViewType ChallengeCard::TypeFor(const ChallengeLevelData& data, int order, int level) {
    if (ChallengeManager::IsChallengeCompleted(order)) return ChallengeCardViewType::Completed;
    if (level < data.unlockLevel) return ChallengeCardViewType::Passive;
    return IsBought(order) ? ChallengeCardViewType::Active : ChallengeCardViewType::Locked;
}

void ChallengeCard::Init(const IVeskScrollerData& item) {
    if (const auto* challenge = dynamic_cast<const ChallengeScrollData*>(&item)) Init(challenge->GetData(), challenge->GetOrder());
}

void ChallengeCard::Init(const ChallengeLevelData& data, int order) {
    _data = data;
    _order = order;
    // Must be set before Refresh, which returns at once without it.
    _hasData = true;
    _isCompleted = ChallengeManager::IsChallengeCompleted(order);
    NameAfterOrder();
    if (auto* title = m_challengeName.get()) title->SetText(fmt::format("Challenge {0}", order));
    // A negative cost in the table is free, never a payment to the player.
    _cost = Cost(fmt::format("gold_{0}", std::max(0, data.cost)));
    Refresh();
}

void ChallengeCard::Clear() {
    // With the flag down, a later Refresh leaves the emptied card alone.
    _hasData = false;
    _order = 0;
    NameAfterOrder();
    gameObject().SetActive(false);
}

// The order is part of every name, so order 3 gives "ChallengeCard3", "ChallengeCard3BuyButton"
// and "ChallengeCard3EnterButton". The card's own name equals its purchase preference key.
void ChallengeCard::NameAfterOrder() {
    const std::string name = PrefPrefix + std::to_string(_order);
    gameObject().SetName(name);
    if (auto* b = M_buyButton.button.get()) b->gameObject().SetName(name + "BuyButton");
    if (auto* b = m_enterButton.button.get()) b->gameObject().SetName(name + "EnterButton");
}

void ChallengeCard::SetTitleShown(bool shown) {
    if (auto* title = m_challengeName.get()) title->gameObject().SetActive(shown);
}

void ChallengeCard::Refresh() {
    if (!_hasData) return;
    const int level = VeskGameManager::GetLevel();
    _isCompleted = ChallengeManager::IsChallengeCompleted(_order);
    // The view gets the three conditions separately: level reached, not yet bought, and won.
    m_viewField.SetView(level >= _data.unlockLevel, !IsBought(_order), _isCompleted);
    // Switched off for every state first, so a card that was Active before does not keep a usable
    // enter button; the Active case sets it up again.
    m_enterButton.SetInteractable(false);
    _type = TypeFor(_data, _order, level);
    engine::Ref<ChallengeCard> self(this);
    switch (_type) {
        case ChallengeCardViewType::Locked: {
            SetTitleShown(true);
            M_buyButton.AddListenerAndActiveButton([self] {
                if (self) self->TryBuy();
            });
            // Matches the clamp in Init: a cost of 0 or below shows the free caption, while 50
            // shows "50".
            const bool free = _data.cost <= 0;
            if (auto* freeTexts = m_freeTexts.get()) freeTexts->SetActive(free);
            if (auto* priced = m_ButtonTexts.get()) priced->SetActive(!free);
            if (!free) M_buyButton.SetText(std::to_string(_data.cost));
            break;
        }
        case ChallengeCardViewType::Passive:
            SetTitleShown(false);
            if (auto* text = m_passiveText.get()) text->SetText(fmt::format("REACH\nLevel {0}", _data.unlockLevel));
            break;
        case ChallengeCardViewType::Active:
            SetTitleShown(true);
            m_rewardField.SetText(std::to_string(_data.rewardAmount));
            m_enterButton.AddListenerAndActiveButton([self] {
                if (self) self->OnEnterChallenge();
            });
            break;
        case ChallengeCardViewType::Completed: break;
    }
}

// Changes the cached state alone, and the next Refresh with data overwrites it. When isActive is
// false the result is Passive, whatever isLocked says.
void ChallengeCard::SetType(bool isActive, bool isLocked) {
    _type = isActive ? (isLocked ? ChallengeCardViewType::Locked : ChallengeCardViewType::Active) : ChallengeCardViewType::Passive;
}

void ChallengeCard::TryBuy() {
    auto* currency = CurrencyManager::Instance();
    // Nothing is recorded unless the purchase goes through, so a refused one, or a missing
    // currency manager, leaves the card Locked.
    if (currency && currency->TryBuy(_cost, fmt::format("challenge_{0}_unlocked", _order))) {
        Params p;
        p.Set("challenge_level", _order);
        VeskEvent::Event("challenge_unlocked", &p);
        if (auto* menu = UiManager::Get<ChallengeMenuCanvasController>()) menu->SetGold();
        // Has to come before the Refresh below, which reads this preference to show the card as
        // Active.
        OnBuy();
        // Ends earlier tweens on this card so that the new punch does not compete with them over
        // the scale.
        engine::Tweens::Kill(&gameObject(), true);
        engine::Tweens::PunchScale(transform(), glm::vec3(1.f / 6.f), 0.5f, 7, 0.7f).SetTarget(&gameObject());
    }
    Refresh();
}

// The value must be 1, the one IsBought tests for.
void ChallengeCard::OnBuy() { VeskPrefAdapter::SetInt(PrefPrefix + std::to_string(_order), 1); }

// Each screen and the manager are looked up separately, so one that is absent does not stop the
// remaining steps.
void ChallengeCard::OnEnterChallenge() {
    Params p;
    p.Set("challenge_level", _order);
    VeskEvent::Event("challenge_level_entered", &p);
    if (auto* manager = ChallengeManager::Instance()) manager->SpawnChallengeLevel(_data.levelId, _order);
    if (auto* topBar = UiManager::Get<TopBarCanvasController>()) topBar->EnableChallengeLevel(false);
    if (auto* skip = UiManager::Get<SkipLevelCanvasController>()) skip->Hide();
    if (auto* menu = UiManager::Get<ChallengeMenuCanvasController>()) menu->Hide();
}
