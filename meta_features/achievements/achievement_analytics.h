#pragma once
// The achievements' analytics event, declared here so the facade in foundation/ needs none
// of their types.
#include "meta_features/achievements/achievement_progress_data.h"

namespace VeskEvent {

void AchievementAccomplished(const AchievementProgressData& data);

}  // namespace VeskEvent
