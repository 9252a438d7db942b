#pragma once
// The two balances: money (the soft currency earned in levels, "cash" in analytics) and
// gold ("coin"). Every change is saved at once, raises OnMoneyChanged and is reported to
// the publisher SDK as a transaction tagged with its source ("level_end", "Sell" ...).
// Balances never go below zero and never differ from the saved values. Money earned in a
// running level is held apart until SaveInGameMoney banks it. A reward an animation shows
// arriving is paid and saved when it is earned; only the shown balance waits for it.
//
//   Cost price("gold_250");
//   if (CurrencyManager::Instance()->TryBuy(price, "grid_unlock")) Unlock();
#include <string>

#include "engine/event.h"
#include "engine/sprite.h"
#include "foundation/cost.h"
#include "foundation/scene_singleton.h"

// The icon of each price type, set in the scene.
struct CostImages {
    const engine::Sprite* currency = nullptr;
    const engine::Sprite* gold = nullptr;
    const engine::Sprite* ad = nullptr;
    const engine::Sprite* iap = nullptr;
    const engine::Sprite* free = nullptr;
};

class CurrencyManager : public SceneSingleton<CurrencyManager> {
public:
    static constexpr const char* MONEY_PREF = "playerMoneyPref";
    static constexpr const char* GOLD_PREF = "playerGoldPref";
    static constexpr const char* HIGHEST_MONEY_PREF = "highest_money";
    static constexpr const char* AD_COST_PREF_PREFIX = "ad_cost_";

    // After every change of either balance by an add or a buy.
    inline static engine::Event<> OnMoneyChanged;
    // A gain is about to be added (isMoney: money, else gold), before the balance changes:
    // the top bar pulses that balance's icon.
    inline static engine::Event<bool> OnBalanceGain;
    // A Gold or Currency price was refused ("Not Enough Gold" / "Not Enough Money"): the
    // floating texts show the message.
    inline static engine::Event<const std::string&> OnPurchaseRefused;

    // Loads both balances.
    void Awake() override;

    static int GetPrefMoney();
    static int GetPrefGold();
    int money() const { return _money; }
    int gold() const { return _gold; }
    int inGameMoney() const { return _ingameMoney; }

    // Negative amounts subtract, down to 0 at most; the transaction reports the change made.
    // delay is kept for callers; the change is immediate.
    void AddMoney(int amount, const std::string& buyType, float delay = 0.f);
    void AddGold(int amount, const std::string& buyType, float delay = 0.f);
    // A gain whose arrival an animation shows (a fly-in): balance, save and transaction change
    // now, so a quit or kill before it lands loses nothing; the shown balance stays behind by
    // the gain until Reveal of it, which pulses the icon (OnBalanceGain) and raises
    // OnMoneyChanged. Anything but a gain is an ordinary AddMoney/AddGold.
    void AddMoneyShownLater(int amount, const std::string& buyType);
    void AddGoldShownLater(int amount, const std::string& buyType);
    // The animation of a gain added shown-later has ended.
    void RevealMoney(int amount);
    void RevealGold(int amount);
    // Gains added shown-later and not yet revealed.
    int unshownMoney() const { return _unshownMoney; }
    int unshownGold() const { return _unshownGold; }
    // What the counters show: the saved balance less the scene's unrevealed gains (never
    // below 0).
    static int GetShownMoney();
    static int GetShownGold();
    // Not saved until banked.
    void AddInGameMoney(int amount);
    // Banks the level's money ("inGameMoney") and starts the next level from 0.
    void SaveInGameMoney();

    // Gold and Currency prices are paid from their balance, or refused with a floating
    // message and no change; an Ad price counts one more watched ad for the cost's item and
    // is paid once the count reaches the price (and for every later watch: the count is
    // never reset). Other types are never paid.
    bool TryBuy(const Cost& cost, const std::string& buyType);
    bool CanBuy(const Cost& cost);
    // Ads watched so far towards the cost's item.
    int GetCurrentAddCount(const Cost& cost) const;
    const engine::Sprite* GetImage(CostType type) const;
    static int GetHighestMoney();
    void SavePref();

    // The cost of the last TryBuy or CanBuy, and the result of the last TryBuy.
    const Cost& lastCost() const { return _cost; }
    bool lastTryBuy() const { return _tryBuy; }

    // Scene set-up.
    void SetCostImages(const CostImages& images) { _costImages = images; }

private:
    enum class Balance { Money, Gold };

    void Add(Balance which, int amount, const std::string& buyType, bool shownLater = false);
    void Reveal(Balance which, int amount);
    bool Pay(Balance which, int price, const std::string& buyType);
    static void ReportTransaction(Balance which, int amount, const std::string& buyType);

    int _money = 0;
    int _gold = 0;
    int _ingameMoney = 0;
    // Gains paid and not yet shown.
    int _unshownMoney = 0;
    int _unshownGold = 0;
    Cost _cost;
    bool _tryBuy = false;
    CostImages _costImages;
};
