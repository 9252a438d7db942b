#pragma once
// The rewarded entry's analytics events, declared here so the facade in foundation/ needs
// none of its types.
#include <optional>

#include "monetization/ad_entry/reward_type.h"

namespace VeskEvent {

void AdIsNotReady(RewardType type);
void SendRewardedOfferShownEvent(RewardType type, std::optional<int> level = std::nullopt);

}  // namespace VeskEvent
