/*
 * Turns an item kind into text; a number outside the enumeration, say 7 cast from a gift table,
 * passes the switch and comes out as "7".
 */
#include "meta_features/daily_reward/item_type.h"

std::string ToString(ItemType type) {
    switch (type) {
        case ItemType::None: return "None";
        case ItemType::Hook: return "Hook";
        case ItemType::Chest: return "Chest";
        case ItemType::Money: return "Money";
        case ItemType::Booster: return "Booster";
    }
    return std::to_string(static_cast<int>(type));
}
