#pragma once
// Partial: only what VeskEvent needs so far; the full class comes later.
#include "meta_features/daily_reward/item_data.h"

// One daily-reward gift.
struct RewardItemData : ItemData {
    float amount = 0.f;

    // Truncated toward zero, as the gift tables mean whole amounts.
    int amountInt() const { return static_cast<int>(amount); }
};
