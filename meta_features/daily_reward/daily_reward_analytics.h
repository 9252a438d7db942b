#pragma once
// The daily reward's analytics event, declared here so the facade in foundation/ needs none
// of its types. Its "dl_shown" takes no type and stays with the facade.
#include "meta_features/daily_reward/reward_item_data.h"

namespace VeskEvent {

void SendDailyRewardClaimedEvent(int day, const RewardItemData& reward, int dayDiff);

}  // namespace VeskEvent
