/*
 * Turns a RewardType into text through a fixed switch, with a numeric fallback for values that
 * match no case.
 */
#include "monetization/ad_entry/reward_type.h"

std::string ToString(RewardType type) {
    // With no default label, compilers that check enum switches can warn when a new member lacks
    // its case.
    switch (type) {
        case RewardType::None: return "None";
        case RewardType::DebugRewarded: return "DebugRewarded";
        case RewardType::MergeOffer: return "MergeOffer";
        case RewardType::DynamicBar: return "DynamicBar";
        case RewardType::BubbleOffer: return "BubbleOffer";
        case RewardType::BuyGrid: return "BuyGrid";
        case RewardType::SkipLevel: return "SkipLevel";
        case RewardType::CoinOffer: return "CoinOffer";
        case RewardType::BuyHook: return "BuyHook";
        case RewardType::ShopRefresh: return "ShopRefresh";
        case RewardType::ShopItem: return "ShopItem";
        case RewardType::PiggyBank: return "PiggyBank";
        case RewardType::ChallengeDynamicBar: return "ChallengeDynamicBar";
    }
    // Reached by a number cast from outside the enumeration, so 13 gives "13".
    return std::to_string(static_cast<int>(type));
}
