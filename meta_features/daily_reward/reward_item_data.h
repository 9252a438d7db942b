#pragma once
// One daily gift. For a hook the amount is the number of levels above the player's best
// hook, for a chest the chest level, for money the sum. In the description "_FT_" stands for
// the amount.
//
//   {"dailyRewardList":[{"itemType":3,"itemID":0,"amount":250,"description":"_FT_ coins"}]}
#include <string>
#include <vector>

#include "engine/json_record.h"
#include "meta_features/daily_reward/item_data.h"

struct RewardItemData : ItemData {
    static constexpr const char* AmountToken = "_FT_";

    float amount = 0.f;
    std::string description;

    // Truncated toward zero (clamped to the int range), as the gift tables mean whole amounts.
    int amountInt() const;
    // The bare amount for an empty description, else the description with every "_FT_"
    // replaced by it; the amount is written as the shortest plain decimal ("1.5", "500").
    std::string GetTextWithFormat() const;
    static std::string FormatAmount(float amount);
};
JSON_RECORD(RewardItemData, itemType, itemID, amount, description)

// The gift table's JSON root.
struct RewardItemDataList {
    std::vector<RewardItemData> dailyRewardList;
};
JSON_RECORD(RewardItemDataList, dailyRewardList)

// The gifts in day order (index 0 is day 1); the last is the grand prize.
struct DailyRewardData {
    std::vector<RewardItemData> DailyRewards;
};
