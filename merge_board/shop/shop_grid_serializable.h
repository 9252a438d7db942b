#pragma once
// One shop cell's state: the offer (tier and object), whether it was paid (usable: its
// object may be dragged out), whether its object has left the cell (used), the ads watched
// towards an ad offer and the best-offer look. Saved as JSON under
// "shop_grid_serializable_" + index on every change.
//
// An offer is judged affordable against what it charges (GetCostAmount): the current hook
// price for Tier4, the row's costAmount otherwise, so paying never takes a balance below
// zero whatever cost type the table pairs with the tier.
#include <string>

#include "engine/event.h"
#include "engine/json_record.h"
#include "foundation/cost.h"
#include "merge_board/grid_object_type.h"
#include "merge_board/shop/tier_data.h"
#include "merge_board/shop/tier_type.h"

class ShopGridSerializableManager;

// The offered object.
struct ObjectDefinition {
    GridObjectType gridObjectType = GridObjectType::Hook;
    int objectLevel = 0;
    bool operator==(const ObjectDefinition&) const = default;
};
JSON_RECORD_NAMED(ObjectDefinition, (gridObjectType, "GridObjectType"), (objectLevel, "ObjectLevel"))

// The saved cell.
struct ShopGridPref {
    int Index = 0;
    TierType Tier = TierType::None;
    ObjectDefinition objectDefinition;
    bool IsUsed = false;
    bool IsUsable = false;
    int WatchedAdCount = 0;
    bool IsBestOffer = false;
    bool operator==(const ShopGridPref&) const = default;
};
JSON_RECORD_NAMED(ShopGridPref, (Index, "Index"), (Tier, "Tier"), (objectDefinition, "ObjectDefinition"),
                  (IsUsed, "IsUsed"), (IsUsable, "IsUsable"), (WatchedAdCount, "WatchedAdCount"),
                  (IsBestOffer, "IsBestOffer"))

class ShopGridSerializable {
public:
    static constexpr const char* NotEnoughMoneyText = "Not Enough Money";
    static constexpr const char* NotEnoughGoldText = "Not Enough Gold";

    // A cell alone (tests, the analytics facade) saves nothing.
    ShopGridSerializable() = default;
    ShopGridSerializable(ShopGridSerializableManager* manager, ShopGridPref pref, int unlockLevel);

    // The game level has reached the cell's unlock level (the first time, "shop_grid_unlocked").
    bool IsUnlocked() const;
    int GetUnlockLevel() const { return _unlockLevel; }
    bool IsBestOffer() const { return _shopGridPref.IsBestOffer; }
    bool IsUsed() const { return _shopGridPref.IsUsed; }
    bool IsUsable() const { return _shopGridPref.IsUsable; }
    GridObjectType GetGridObjectType() const { return _shopGridPref.objectDefinition.gridObjectType; }
    int GetObjectLevel() const { return _shopGridPref.objectDefinition.objectLevel; }
    int GetIndex() const { return _shopGridPref.Index; }
    TierType GetTier() const { return _shopGridPref.Tier; }
    // None while the cell has no tier row.
    CostType GetCostType() const;
    // What the offer charges: the current hook price for Tier4, else the row's costAmount
    // (for an ad offer the ads to watch).
    int GetCostAmount() const;
    // The current hook price.
    int GetButtonCost() const;
    int GetWatchedAdCount() const { return _shopGridPref.WatchedAdCount; }
    bool IsAffordable() const;
    // Pays (or counts one more watched ad); a refusal shows its text and changes nothing.
    bool TryPay();
    // The object left the cell.
    void Use();
    void Save() const;
    // Saves and tells the listeners.
    void Refresh();
    void SetBestOffer(bool state);
    // A new offer: tier, object and the tier's row; paid, used and watched ads cleared.
    void UpdateObject(TierType tier, ObjectDefinition object);
    // Ad partly watched or paid and not yet taken: the offer stays across refreshes.
    bool IsRefreshable() const;

    [[nodiscard]] engine::EventToken AddListener(std::function<void(ShopGridSerializable&)> listener) {
        return OnRefresh.Subscribe(std::move(listener));
    }
    const ShopGridPref& pref() const { return _shopGridPref; }
    const TierData* tierData() const { return _tierData; }

    engine::Event<ShopGridSerializable&> OnRefresh;

private:
    void BecomeUsable();

    ShopGridSerializableManager* _manager = nullptr;
    ShopGridPref _shopGridPref;
    int _unlockLevel = 0;
    const TierData* _tierData = nullptr;
};
