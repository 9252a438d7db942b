#pragma once
// Partial: only what VeskEvent needs so far; the full class comes later.
#include <cstdint>

#include "meta_features/daily_reward/item_type.h"

struct ItemData {
    ItemType itemType = ItemType::None;
    int32_t itemID = 0;
};
