#pragma once
// The shop's offer tiers. The tier table writes the numbers, analytics the member names:
// never rename or renumber. Tier5 is the free cell's tier.
#include <string>

enum class TierType {
    None = 0,
    Tier1 = 1,
    Tier2 = 2,
    Tier3 = 3,
    Tier4 = 4,
    Tier5 = 5,
};

// The member name; a value outside the enumeration as its number.
std::string ToString(TierType type);
