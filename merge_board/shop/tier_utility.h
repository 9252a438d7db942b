#pragma once
// Turns a tier into an offer: TierRandomizer draws one object row of the tier by weight,
// TierUtility gives it its level from the player's progress:
//   - Tier4 hooks: the bought hook level plus the row's level, at most the catalogue's top;
//   - Tier5 hooks of row level -1: the bought hook level;
//   - other hooks: the best hook level less the row's level, at least 1;
//   - chests and cash: the row's level.
//
//   TierUtility tiers(table);
//   ObjectDefinition offer = tiers.GetTierObjectDefinition(TierType::Tier2, progress, random);
#include <random>

#include "merge_board/shop/shop_grid_serializable.h"
#include "merge_board/shop/tier_data.h"

// What the levels are counted from.
struct ShopProgress {
    int boughtHookLevel = 1;
    int maxHookLevel = 1;
    int topHookLevel = 1;
};

class TierRandomizer {
public:
    explicit TierRandomizer(const TierDataList& data) : _data(data) {}
    // A row of the tier's objects; none (logged) when the tier has no row or no objects.
    const TierRandom* GetRandomData(TierType tier, std::mt19937& random) const;
    // For a roll r of 0 to 99: the objects by weight, highest first (equal weights keep
    // their order), the first whose running sum reaches r, else the lightest.
    static const TierRandom* GetRandomFromTier(const TierData& tier, int r);

private:
    const TierDataList& _data;
};

class TierUtility {
public:
    explicit TierUtility(const TierDataList& data) : _tierRandomizer(data) {}
    // The offer of a new cell of that tier; a level-0 hook when the tier has nothing.
    ObjectDefinition GetTierObjectDefinition(TierType tier, const ShopProgress& progress, std::mt19937& random) const;
    // The level rule for one drawn row.
    static ObjectDefinition GetTier(TierType tier, const TierRandom& row, const ShopProgress& progress);

private:
    TierRandomizer _tierRandomizer;
};
