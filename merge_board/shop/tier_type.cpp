/*
 * Names the tiers through a switch without a default, so compilers can warn of an unhandled one.
 */
#include "merge_board/shop/tier_type.h"

std::string ToString(TierType type) {
    switch (type) {
        case TierType::None: return "None";
        case TierType::Tier1: return "Tier1";
        case TierType::Tier2: return "Tier2";
        case TierType::Tier3: return "Tier3";
        case TierType::Tier4: return "Tier4";
        case TierType::Tier5: return "Tier5";
    }
    // A number read from the table may match no member: 7 gives "7".
    return std::to_string(static_cast<int>(type));
}
