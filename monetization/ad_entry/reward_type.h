#pragma once
// The rewarded-ad placements. The member names go out in analytics, the numbers in saved
// records: never rename or renumber.
#include <string>

enum class RewardType {
    None = 0,
    DebugRewarded = 1,
    MergeOffer = 2,
    DynamicBar = 3,
    BubbleOffer = 4,
    BuyGrid = 5,
    SkipLevel = 6,
    CoinOffer = 7,
    BuyHook = 8,
    ShopRefresh = 9,
    ShopItem = 10,
    PiggyBank = 11,
    ChallengeDynamicBar = 12,
};

// The member name; a value outside the enumeration as its number.
std::string ToString(RewardType type);
