/*
 * Holds the two balances in memory and mirrors them in the prefs. Add and Pay carry out the
 * changes in one order: clamp, save, raise OnMoneyChanged, report the transaction; the public add
 * and buy methods only pick the balance and the amount. The static getters read the prefs, not the
 * fields, so saving has to come before listeners and the report run. A gain shown later moves its
 * balance at once and also grows an unshown amount, which Reveal takes down again.
 */
#include "foundation/currency_manager.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/log.h"
#include "foundation/sdk/drovmark.h"
#include "foundation/sdk/scratch_text.h"
#include "foundation/vesk_game_manager.h"
#include "foundation/vesk_pref_adapter.h"

namespace {

// Read and written at every balance change and shown balance: the keys' texts are made at load.
const std::string kMoneyKey = CurrencyManager::MONEY_PREF, kGoldKey = CurrencyManager::GOLD_PREF;
// The texts of every level end's saving and of every reported change.
const std::string kInGameMoney = "inGameMoney", kCashType = "cash", kCoinType = "coin";

// A balance after a change: never below zero, never past the int range.
int Clamped(int balance, int64_t change) {
    // Added in 64 bits because an int sum could overflow: 2147483646 + 10 is computed in full and
    // then cut to 2147483647. Callers that subtract widen before negating for the same reason.
    const int64_t next = static_cast<int64_t>(balance) + change;
    return static_cast<int>(std::clamp<int64_t>(next, 0, std::numeric_limits<int>::max()));
}

}  // namespace

void CurrencyManager::Awake() {
    _money = GetPrefMoney();
    _gold = GetPrefGold();
    // Saves of older builds could hold a negative balance; start both sides from zero.
    if (_money < 0 || _gold < 0) {
        _money = std::max(_money, 0);
        _gold = std::max(_gold, 0);
        SavePref();
    }
}

int CurrencyManager::GetPrefMoney() { return VeskPrefAdapter::GetInt(kMoneyKey, 0); }

int CurrencyManager::GetPrefGold() { return VeskPrefAdapter::GetInt(kGoldKey, 0); }

void CurrencyManager::AddMoney(int amount, const std::string& buyType, float /*delay*/) {
    Add(Balance::Money, amount, buyType);
}

void CurrencyManager::AddGold(int amount, const std::string& buyType, float /*delay*/) {
    Add(Balance::Gold, amount, buyType);
}

void CurrencyManager::AddMoneyShownLater(int amount, const std::string& buyType) {
    Add(Balance::Money, amount, buyType, true);
}

void CurrencyManager::AddGoldShownLater(int amount, const std::string& buyType) {
    Add(Balance::Gold, amount, buyType, true);
}

void CurrencyManager::RevealMoney(int amount) { Reveal(Balance::Money, amount); }
void CurrencyManager::RevealGold(int amount) { Reveal(Balance::Gold, amount); }

namespace {

// Null without a world or a manager; the shown getters then hold nothing back and return the saved
// balance.
const CurrencyManager* SceneCurrencies() {
    auto* world = engine::World::CurrentOrNull();
    return world ? world->FindFirstObjectOfType<CurrencyManager>() : nullptr;
}

}  // namespace

int CurrencyManager::GetShownMoney() {
    const CurrencyManager* m = SceneCurrencies();
    // The difference can fall below zero when unrevealed money is spent: 10 saved less 50 unshown
    // gives -40, shown as 0.
    return Clamped(GetPrefMoney(), -static_cast<int64_t>(m ? m->unshownMoney() : 0));
}

int CurrencyManager::GetShownGold() {
    const CurrencyManager* m = SceneCurrencies();
    return Clamped(GetPrefGold(), -static_cast<int64_t>(m ? m->unshownGold() : 0));
}

void CurrencyManager::AddInGameMoney(int amount) { _ingameMoney = Clamped(_ingameMoney, amount); }

void CurrencyManager::SaveInGameMoney() {
    // A level that earned 0 still goes through Add, so it saves, raises OnMoneyChanged and reports
    // a change of 0.
    AddMoney(_ingameMoney, kInGameMoney, 0.f);
    _ingameMoney = 0;
}

void CurrencyManager::Add(Balance which, int amount, const std::string& buyType, bool shownLater) {
    const bool isMoney = which == Balance::Money;
    {
        ScratchText line;
        // The longest int, -2147483648, takes 11 characters. to_chars writes no terminator, so the
        // length comes from the end pointer.
        char digits[12];
        char* end = std::to_chars(digits, digits + sizeof digits, amount).ptr;
        line.str().append(isMoney ? "adding money: " : "adding gold: ").append(digits, static_cast<size_t>(end - digits));
        line.str().append(" buy type: ").append(buyType);
        engine::Log::Info(line.str());
    }
    shownLater = shownLater && amount > 0;
    // Raised before the balance moves, so listeners still read the old value. For a gain shown
    // later, Reveal raises it instead.
    if (amount > 0 && !shownLater) OnBalanceGain.Invoke(isMoney);
    int& balance = isMoney ? _money : _gold;
    const int before = balance;
    balance = Clamped(balance, amount);
    if (shownLater) {
        int& unshown = isMoney ? _unshownMoney : _unshownGold;
        // Grows by the change made, not the amount asked for: a gain of 10 that the int limit cuts
        // to 1 holds back only 1.
        unshown = Clamped(unshown, balance - before);
    }
    // Must precede the two calls below: ReportTransaction reads the final balance from the prefs,
    // and listeners may do so too.
    SavePref();
    OnMoneyChanged.Invoke();
    ReportTransaction(which, balance - before, buyType);
}

void CurrencyManager::Reveal(Balance which, int amount) {
    int& unshown = which == Balance::Money ? _unshownMoney : _unshownGold;
    // With nothing held back, a repeated reveal raises no event. An amount larger than what is
    // held back brings it to 0.
    if (amount <= 0 || unshown == 0) return;
    OnBalanceGain.Invoke(which == Balance::Money);
    unshown = Clamped(unshown, -static_cast<int64_t>(amount));
    OnMoneyChanged.Invoke();
}

bool CurrencyManager::TryBuy(const Cost& cost, const std::string& buyType) {
    _cost = cost;
    _tryBuy = false;
    // Read before the type, since an amount of 0 parses the text and that can change the type. The
    // parsing happens on the copy in _cost, not on the caller's cost.
    const int price = _cost.GetItemCost();
    switch (_cost.GetCostType()) {
        case CostType::Gold:
            _tryBuy = Pay(Balance::Gold, price, buyType);
            break;
        case CostType::Currency:
            _tryBuy = Pay(Balance::Money, price, buyType);
            break;
        case CostType::Ad: {
            // Item "grid_7" counts under "ad_cost_grid_7". Costs without an item id share one
            // counter.
            const std::string key = AD_COST_PREF_PREFIX + _cost.GetItemId();
            int watched = VeskPrefAdapter::GetInt(key, 0);
            // Each call counts as one watch, paid or not, so call this once per watched ad. The
            // check stops the counter at the int limit instead of overflowing.
            if (watched < std::numeric_limits<int>::max()) ++watched;
            VeskPrefAdapter::SetInt(key, watched);
            _tryBuy = watched >= price;
            break;
        }
        default:
            _tryBuy = false;
            break;
    }
    return _tryBuy;
}

bool CurrencyManager::Pay(Balance which, int price, const std::string& buyType) {
    const bool isGold = which == Balance::Gold;
    int& balance = isGold ? _gold : _money;
    // A balance equal to the price is enough and goes down to 0.
    if (balance < price) {
        // Nothing changed hands, so nothing is reported to the SDK.
        OnPurchaseRefused.Invoke(isGold ? "Not Enough Gold" : "Not Enough Money");
        return false;
    }
    const int before = balance;
    balance = Clamped(balance, -static_cast<int64_t>(price));
    SavePref();
    OnMoneyChanged.Invoke();
    ReportTransaction(which, balance - before, buyType);
    return true;
}

bool CurrencyManager::CanBuy(const Cost& cost) {
    // Replaces lastCost but leaves lastTryBuy, which may then belong to an earlier cost.
    _cost = cost;
    const int price = _cost.GetItemCost();
    switch (_cost.GetCostType()) {
        case CostType::Gold:
            return _gold >= price;
        case CostType::Currency:
            return _money >= price;
        // Ad prices end here too, so false does not mean that TryBuy would refuse them.
        default:
            return false;
    }
}

int CurrencyManager::GetCurrentAddCount(const Cost& cost) const {
    return VeskPrefAdapter::GetInt(AD_COST_PREF_PREFIX + cost.GetItemId(), 0);
}

const engine::Sprite* CurrencyManager::GetImage(CostType type) const {
    switch (type) {
        case CostType::Ad:
            return _costImages.ad;
        case CostType::Currency:
            return _costImages.currency;
        case CostType::IAP:
            return _costImages.iap;
        case CostType::Gold:
            return _costImages.gold;
        // None, ButtonCost and Free have no case, so callers must be ready for null.
        default:
            return nullptr;
    }
}

int CurrencyManager::GetHighestMoney() { return VeskPrefAdapter::GetInt(HIGHEST_MONEY_PREF, 0); }

void CurrencyManager::SavePref() {
    VeskPrefAdapter::SetInt(kMoneyKey, _money);
    VeskPrefAdapter::SetInt(kGoldKey, _gold);
}

void CurrencyManager::ReportTransaction(Balance which, int amount, const std::string& buyType) {
    const bool isMoney = which == Balance::Money;
    // The stored level index counts from 0 and the report from 1: index 6 is sent as level 7.
    Drovmark::Transaction(isMoney ? kCashType : kCoinType, VeskGameManager::GetLevelIndex() + 1, amount,
                          isMoney ? GetPrefMoney() : GetPrefGold(), buyType);
}
