/*
 * Sends the rewarded entry's two events, each with the reward type as text and the challenge state
 * as 1 or 0.
 */
#include "monetization/ad_entry/ad_analytics.h"

#include "foundation/vesk_event.h"

void VeskEvent::AdIsNotReady(RewardType type) {
    Params p = Params::New();
    p.Set("reward_type", ToString(type)).Set("is_challenge", IsChallenge() ? 1 : 0);
    Event("ad_is_not_ready", &p);
}

void VeskEvent::SendRewardedOfferShownEvent(RewardType type, std::optional<int> level) {
    Params p = Params::New();
    p.Set("rewarded_type", ToString(type));
    // An unknown level is left out of the event, not sent as 0.
    if (level) p.Set("level", *level);
    p.Set("is_challenge", IsChallenge() ? 1 : 0);
    Event("rw_offer_shown", &p);
}
