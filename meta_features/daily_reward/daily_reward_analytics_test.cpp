/*
 * Claims one money gift and one hook gift and compares the event each sends, covering both names
 * the amount can go under.
 */
#include "meta_features/daily_reward/daily_reward_analytics.h"

#include <gtest/gtest.h>

#include "foundation/vesk_event_test_support.h"

namespace {

using DailyRewardAnalyticsTest = VeskEventTest;

TEST_F(DailyRewardAnalyticsTest, ClaimedRewardSendsItsKindDayAndAmountOrLevel) {
    RewardItemData money;
    money.itemType = ItemType::Money;
    // The fraction is dropped, not rounded, so the event carries "250".
    money.amount = 250.9f;
    RewardItemData hook;
    hook.itemType = ItemType::Hook;
    hook.amount = 2.f;

    // The day differences 9 and 1 appear in neither expectation.
    const NamedEvent cases[] = {
        {[&] { VeskEvent::SendDailyRewardClaimedEvent(4, money, 9); }, "dl_reward_collected", 7,
         {{"reward", "Money"}, {"amount", "250"}}, {{"day", 4}}, {}},
        {[&] { VeskEvent::SendDailyRewardClaimedEvent(2, hook, 1); }, "dl_reward_collected", 7,
         {{"reward", "Hook"}, {"level", "2"}}, {{"day", 2}}, {}},
    };
    ExpectEachSends(cases);
}

}  // namespace
