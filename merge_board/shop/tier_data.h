#pragma once
// The shop's tier table (TIER_DATA): the weights of the tiers a cell may draw, the level
// from which each cell is unlocked, and per tier how its offer is paid and which objects it
// holds. Enumerations are written as their numbers.
#include <vector>

#include "engine/json_record.h"
#include "foundation/cost.h"
#include "merge_board/grid_object_type.h"
#include "merge_board/shop/tier_type.h"

// In the tier weights `level` holds a TierType number and `probability` a weight from 0 to
// 1; in a tier's objects `level` is the object's level rule and `probability` a weight in
// percent.
struct TierRandom {
    int level = 0;
    GridObjectType gridObjectType = GridObjectType::Hook;
    float probability = 0.f;
};
JSON_RECORD(TierRandom, level, gridObjectType, probability)

struct TierData {
    TierType tier = TierType::None;
    CostType costType = CostType::Currency;
    int costAmount = 0;
    std::vector<TierRandom> tierRandomList;
};
JSON_RECORD(TierData, tier, costType, costAmount, tierRandomList)

struct TierDataList {
    std::vector<TierRandom> tierProbabilityList;
    std::vector<int> gridUnlockLevels;
    std::vector<TierData> tierDataList;

    // The row of that tier, or null.
    const TierData* Find(TierType tier) const;
};
JSON_RECORD(TierDataList, tierProbabilityList, gridUnlockLevels, tierDataList)
