/*
 * Pins each RewardType number to its name, and the numeric text of an unlisted value.
 */
#include "monetization/ad_entry/reward_type.h"

#include <gtest/gtest.h>

namespace {

// Analytics dashboards group by these names and saved records hold the numbers.
TEST(RewardTypeTest, NamesAndNumbersAreTheWireForm) {
    struct Case {
        int number;
        const char* name;
    };
    const Case cases[] = {
        {0, "None"},       {1, "DebugRewarded"}, {2, "MergeOffer"}, {3, "DynamicBar"},   {4, "BubbleOffer"},
        {5, "BuyGrid"},    {6, "SkipLevel"},     {7, "CoinOffer"},  {8, "BuyHook"},      {9, "ShopRefresh"},
        {10, "ShopItem"},  {11, "PiggyBank"},    {12, "ChallengeDynamicBar"},
    };
    // Casting from the number checks number and name together; the streamed number identifies the
    // failing row.
    for (const auto& c : cases) EXPECT_EQ(ToString(static_cast<RewardType>(c.number)), c.name) << c.number;
    // 13 is the first free number, so a member added there changes this expectation.
    EXPECT_EQ(ToString(static_cast<RewardType>(13)), "13");
}

}  // namespace
