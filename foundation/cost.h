#pragma once
// A price as shop and upgrade data write it: a type word, an underscore and an amount
// ("gold_250", "currency_40", "ad_3"). Type words are compared lower-cased.
//
//   Cost price("gold_250");
//   if (CurrencyManager::Instance()->TryBuy(price, "grid_unlock")) ...
#include <string>

enum class CostType {
    Ad = 0,
    Currency = 1,
    IAP = 2,
    Gold = 3,
    None = 4,
    ButtonCost = 5,
    Free = 6,
};

class Cost {
public:
    // Unparsed: Currency with amount 0 until the text is set and parsed.
    Cost() = default;
    // Both parse at once; an amount that is not an integer throws std::invalid_argument
    // (std::out_of_range past the int range) to the code building the cost.
    explicit Cost(std::string rawCost);
    Cost(std::string rawCost, std::string id);

    // Parses `cost` again (type and amount).
    void Initialize();
    // An amount of 0 means "not parsed yet": the text is parsed again first.
    int GetItemCost();
    CostType GetCostType() const { return _costType; }
    bool IsCostType(CostType type) const { return _costType == type; }
    const std::string& GetItemId() const { return _itemIdentifier; }
    // Upgrade prices grow without a new text.
    void ChangeCost(int amount) { _itemCost = amount; }

    // The raw text, authored in data or built by callers.
    std::string cost;

private:
    void Parse();

    // Keys the ad-watch counter of the item; empty when the price has none.
    std::string _itemIdentifier;
    int _itemCost = 0;
    CostType _costType = CostType::Currency;
};
