#pragma once
// The shop row's five cell states and the rules that pick their offers: the tier a new
// offer draws (by the tier weights, else Tier5), one free (Tier5) cell at the start when no
// tier is free and at every refresh, and the best-offer look on the first Tier1 cell. Cells
// are read from the store when the shop starts; a saved cell that does not hold up (index,
// tier, kind, level, ad count or flags out of what this table and catalogue allow) gets a
// fresh offer, with one log line. Every cell is saved again and redrawn at each level
// start, so cells unlock as levels are reached.
//
//   manager.Initialize();
//   for (auto& cell : manager.GetShopGrid()) draw(*cell);
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/event.h"
#include "merge_board/shop/shop_grid_serializable.h"
#include "merge_board/shop/tier_data.h"
#include "merge_board/shop/tier_utility.h"

class ShopGridSerializableManager {
public:
    static constexpr int CellCount = 5;
    static constexpr const char* PrefPrefix = "shop_grid_serializable_";

    ShopGridSerializableManager();
    ~ShopGridSerializableManager();
    ShopGridSerializableManager(const ShopGridSerializableManager&) = delete;
    ShopGridSerializableManager& operator=(const ShopGridSerializableManager&) = delete;

    // Loads TIER_DATA and the five cells; once.
    void Initialize();
    const TierData* GetRemoteTierData(TierType tier) const { return _tierDataList.Find(tier); }
    static std::string GetPrefKey(int index) { return PrefPrefix + std::to_string(index); }
    void SavePref(const ShopGridPref& pref) const;
    static bool IsGridRefreshable(const ShopGridSerializable& cell) { return cell.IsRefreshable(); }
    TierType GetTierForGrid();
    // For a roll of 0 to 1: the weights lowest first, the first whose span [s, s + p] holds
    // it; none does: Tier5.
    static TierType PickTier(const std::vector<TierRandom>& weights, float roll);
    // A random refreshable unlocked cell, -1 when there is none.
    int GetFreeIndex();
    // A new offer for a refreshable cell (Tier5 when isFree).
    void RefreshGridSpawn(ShopGridSerializable& cell, bool isFree);
    void RefreshGridSpawnAll();
    void ValidateFreeIndex();
    void ValidateBestOffer();
    // Every cell saved again and redrawn.
    void Refresh();
    const std::vector<std::unique_ptr<ShopGridSerializable>>& GetShopGrid() const { return _dataList; }
    ShopGridSerializable* Cell(int index) const;
    // Saves every cell and stops listening to the level starts.
    void OnQuit();

    // Why a saved cell cannot be used as it is; empty when it can.
    std::string Validate(const ShopGridPref& pref, int index) const;
    // The levels offers are counted from, as the board now stands.
    ShopProgress Progress() const;
    const TierDataList& tierDataList() const { return _tierDataList; }

private:
    std::mt19937& Random() const;
    int UnlockLevel(int index) const;

    // The text last saved for a cell's index and the pref it was written from: a level start
    // saves every cell again, mostly unchanged, and writing the JSON is most of a save. The
    // index's store key is kept beside it, written once.
    struct SavedText {
        ShopGridPref pref;
        std::string text;
        std::string key;
    };
    const SavedText& TextOf(const ShopGridPref& pref) const;

    std::vector<std::unique_ptr<ShopGridSerializable>> _dataList;
    mutable std::vector<SavedText> _savedTexts;
    TierDataList _tierDataList;
    std::unique_ptr<TierUtility> _tierUtility;
    engine::EventToken _levelStartToken;
    bool _initialized = false;
};
