#pragma once
// An inventory item: its kind and the id that tells items of one kind apart. The base of a
// daily gift and of a catalogue row; the kind is written in JSON as its number.
#include <cstdint>

#include "engine/json_record.h"
#include "meta_features/daily_reward/item_type.h"

struct ItemData {
    ItemType itemType = ItemType::None;
    int32_t itemID = 0;

    // Same kind and id.
    bool Matches(const ItemData& other) const { return itemType == other.itemType && itemID == other.itemID; }
};
JSON_RECORD(ItemData, itemType, itemID)
