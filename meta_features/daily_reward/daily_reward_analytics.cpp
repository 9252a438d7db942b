/*
 * Records a claimed gift as "dl_reward_collected", its whole-number amount sent as text under
 * "amount" for money and "level" otherwise.
 */
#include "meta_features/daily_reward/daily_reward_analytics.h"

#include <string>

#include "foundation/vesk_event.h"

void VeskEvent::SendDailyRewardClaimedEvent(int day, const RewardItemData& reward, int /*dayDiff*/) {
    Params p = Params::New();
    p.Set("reward", ToString(reward.itemType)).Set("day", day);
    p.Set(reward.itemType == ItemType::Money ? "amount" : "level", std::to_string(reward.amountInt()));
    Event("dl_reward_collected", &p);
}
