#include "meta_features/achievements/achievement_progress_data.h"

#include "foundation/vesk_pref_adapter.h"

std::string AchievementProgressData::GetPrefKey() const { return ToString(m_achievementType) + "_Event"; }

float AchievementProgressData::GetPref() const { return VeskPrefAdapter::GetFloat(GetPrefKey(), 0.f); }

int AchievementProgressData::GetOrder() const { return VeskPrefAdapter::GetInt(GetPrefKey() + "_last", 0); }
