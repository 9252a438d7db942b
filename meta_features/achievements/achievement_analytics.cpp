/*
 * Sends the level from the stored index, so IsSuccess must already have moved that index past the
 * threshold.
 */
#include "meta_features/achievements/achievement_analytics.h"

#include "foundation/vesk_event.h"

void VeskEvent::AchievementAccomplished(const AchievementProgressData& data) {
    Params p = Params::New();
    p.Set("achievement_type", ToString(data.m_achievementType)).Set("achievement_level", data.GetOrder());
    Event("achievement_completed", &p);
}
