/*
 * Holds one cell's offer and moves it from offered to paid to used. TryPay charges the price and
 * makes the object usable, Use closes the offer once the object is gone, and UpdateObject starts
 * the next one. Changes are made in the saved record first and then sent through Refresh, which
 * writes them and tells the listeners; UpdateObject leaves that call to its caller.
 */
#include "merge_board/shop/shop_grid_serializable.h"

#include "foundation/currency_manager.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_game_manager.h"
#include "merge_board/board_analytics.h"
#include "merge_board/incremental/incremental_manager.h"
#include "merge_board/shop/shop_grid_serializable_manager.h"
#include "presentation/hovering_text_canvas_controller.h"

namespace {

void ShowRefusal(const char* text) {
    if (auto* line = HoveringTextCanvasController::Instance()) line->PlayAnimation(text);
}

}  // namespace

ShopGridSerializable::ShopGridSerializable(ShopGridSerializableManager* manager, ShopGridPref pref, int unlockLevel)
    : _manager(manager), _shopGridPref(pref), _unlockLevel(unlockLevel) {
    // The row is borrowed from the manager, not copied, so the manager's table must outlive this
    // cell.
    if (_manager) _tierData = _manager->GetRemoteTierData(_shopGridPref.Tier);
}

bool ShopGridSerializable::IsUnlocked() const {
    const bool unlocked = VeskGameManager::GetLevel() >= _unlockLevel;
    // A question with a side effect: each true answer goes through the unlock event, whoever asks.
    if (unlocked) VeskEvent::TryShopGridUnlockedEvent(GetIndex());
    return unlocked;
}

CostType ShopGridSerializable::GetCostType() const { return _tierData ? _tierData->costType : CostType::None; }

int ShopGridSerializable::GetCostAmount() const {
    // Tier4 follows the live hook price, so its cost can change while the offer stands; without an
    // IncrementalManager it is 0.
    if (GetTier() == TierType::Tier4) return GetButtonCost();
    return _tierData ? _tierData->costAmount : 0;
}

int ShopGridSerializable::GetButtonCost() const {
    auto* incremental = IncrementalManager::Instance();
    return incremental ? incremental->GetCurrentCost(DataType::BuyHarpoon) : 0;
}

bool ShopGridSerializable::IsAffordable() const {
    switch (GetCostType()) {
        case CostType::Ad: return _tierData && _shopGridPref.WatchedAdCount >= _tierData->costAmount;
        // What it charges, whichever price the tier's row names.
        case CostType::Currency:
        case CostType::ButtonCost: return CurrencyManager::GetPrefMoney() >= GetCostAmount();
        case CostType::Gold: return CurrencyManager::GetPrefGold() >= GetCostAmount();
        case CostType::Free: return true;
        default: return false;
    }
}

bool ShopGridSerializable::TryPay() {
    const std::string buyType = "shop_item_challenge_" + std::to_string(VeskEvent::IsChallenge() ? 1 : 0) + "_" +
                                ToString(GetGridObjectType()) + "_" + std::to_string(GetObjectLevel());
    switch (GetCostType()) {
        case CostType::Ad:
            // Counts the ad as watched without checking, so call this after the ad. With a cost of
            // 2, the first call saves a count of 1 and the second makes the object usable; both
            // return true.
            ++_shopGridPref.WatchedAdCount;
            if (_tierData && _shopGridPref.WatchedAdCount >= _tierData->costAmount)
                BecomeUsable();
            else
                Refresh();
            return true;
        case CostType::Currency:
        case CostType::ButtonCost:
        case CostType::Gold: {
            const bool gold = GetCostType() == CostType::Gold;
            auto* currency = CurrencyManager::Instance();
            // Checked before anything is charged, so a refusal leaves balance and offer as they
            // were.
            if (!currency || !IsAffordable()) {
                ShowRefusal(gold ? NotEnoughGoldText : NotEnoughMoneyText);
                return false;
            }
            if (gold)
                currency->AddGold(-GetCostAmount(), buyType);
            else
                currency->AddMoney(-GetCostAmount(), buyType);
            BecomeUsable();
            return true;
        }
        case CostType::Free: BecomeUsable(); return true;
        default: return false;
    }
}

void ShopGridSerializable::BecomeUsable() {
    _shopGridPref.IsUsable = true;
    Refresh();
}

// Clearing the paid flag and the ad count makes the cell refreshable again, while IsUsed keeps it
// empty until UpdateObject.
void ShopGridSerializable::Use() {
    _shopGridPref.IsUsed = true;
    _shopGridPref.IsUsable = false;
    _shopGridPref.WatchedAdCount = 0;
    Refresh();
    VeskEvent::SendShopItemCollectedEvent(*this);
}

void ShopGridSerializable::Save() const {
    if (_manager) _manager->SavePref(_shopGridPref);
}

void ShopGridSerializable::Refresh() {
    // Saved before the listeners run, so they act on a state already handed to the store.
    Save();
    OnRefresh.Invoke(*this);
}

void ShopGridSerializable::SetBestOffer(bool state) {
    _shopGridPref.IsBestOffer = state;
    Refresh();
}

// Leaves the best-offer mark alone; the manager's ValidateBestOffer sets it after the tiers have
// changed.
void ShopGridSerializable::UpdateObject(TierType tier, ObjectDefinition object) {
    _shopGridPref.Tier = tier;
    _shopGridPref.objectDefinition = object;
    _shopGridPref.IsUsed = false;
    _shopGridPref.IsUsable = false;
    _shopGridPref.WatchedAdCount = 0;
    _tierData = _manager ? _manager->GetRemoteTierData(tier) : nullptr;
}

bool ShopGridSerializable::IsRefreshable() const {
    return _shopGridPref.WatchedAdCount == 0 && !_shopGridPref.IsUsable;
}
