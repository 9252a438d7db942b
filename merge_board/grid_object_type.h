#pragma once
// The kinds of board object. Saved and remote records hold the numbers; pool keys and
// analytics use the member names: never rename or renumber.
#include <string>

enum class GridObjectType {
    Hook = 0,
    Chest = 1,
    Cash = 2,
    BubbleOffer = 3,
};

// The member name; a value outside the enumeration as its number.
std::string ToString(GridObjectType type);
