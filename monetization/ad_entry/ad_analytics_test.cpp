/*
 * Checks the parameters of the two rewarded-offer events, first with no challenge level and then
 * with the challenge flag raised.
 */
#include "monetization/ad_entry/ad_analytics.h"

#include <gtest/gtest.h>

#include "foundation/vesk_event_test_support.h"

namespace {

using AdAnalyticsTest = VeskEventTest;

TEST_F(AdAnalyticsTest, NamedEventsCarryTheirExactParameters) {
    // The third row passes 12 as the optional second argument and expects an extra "level" int;
    // the second row leaves it out and lists none.
    const NamedEvent cases[] = {
        {[] { VeskEvent::AdIsNotReady(RewardType::SkipLevel); }, "ad_is_not_ready", 7, {{"reward_type", "SkipLevel"}},
         {{"is_challenge", 0}}, {}},
        {[] { VeskEvent::SendRewardedOfferShownEvent(RewardType::PiggyBank); }, "rw_offer_shown", 7,
         {{"rewarded_type", "PiggyBank"}}, {{"is_challenge", 0}}, {}},
        {[] { VeskEvent::SendRewardedOfferShownEvent(RewardType::BuyHook, 12); }, "rw_offer_shown", 7,
         {{"rewarded_type", "BuyHook"}}, {{"level", 12}, {"is_challenge", 0}}, {}},
    };
    ExpectEachSends(cases);
}

TEST_F(AdAnalyticsTest, ChallengeLevelsAreFlagged) {
    // With this source answering true, the same is_challenge parameter goes from 0 to 1.
    VeskEvent::SetChallengeLevelSource([] { return true; });
    VeskEvent::AdIsNotReady(RewardType::ChallengeDynamicBar);
    EXPECT_EQ(Only().ints["is_challenge"], 1);
    VeskEvent::SendRewardedOfferShownEvent(RewardType::ShopItem);
    EXPECT_EQ(Only().ints["is_challenge"], 1);
}

}  // namespace
