#pragma once
// Inventory item kinds. The member names go out in analytics, the numbers in the gift
// tables: never rename or renumber.
#include <string>

enum class ItemType {
    None = 0,
    Hook = 1,
    Chest = 2,
    Money = 3,
    Booster = 4,
};

// The member name; a value outside the enumeration as its number.
std::string ToString(ItemType type);
