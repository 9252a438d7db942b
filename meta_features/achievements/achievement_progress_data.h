#pragma once
// Partial: only what VeskEvent needs so far; the full class comes later.
#include <string>

#include "meta_features/achievements/achievement_type.h"

// One achievement's stored progress: "<Type>_Event" holds the progress (float),
// "<Type>_Event_last" the index of the next threshold (int).
class AchievementProgressData {
public:
    AchievementType m_achievementType = AchievementType::NewHook;

    std::string GetPrefKey() const;
    float GetPref() const;
    int GetOrder() const;
};
