/*
 * Keeps the position among the thresholds in preferences, so it outlasts the record; IsSuccess
 * compares the in-memory Progress, which SetProgress must have set beforehand.
 */
#include "meta_features/achievements/achievement_progress_data.h"

#include "foundation/vesk_pref_adapter.h"

std::string AchievementProgressData::GetPrefKey() const { return ToString(m_achievementType) + "_Event"; }

float AchievementProgressData::GetPref() const { return VeskPrefAdapter::GetFloat(GetPrefKey(), 0.f); }

void AchievementProgressData::SetPref(float value) const { VeskPrefAdapter::SetFloat(GetPrefKey(), value); }

int AchievementProgressData::GetOrder() const { return VeskPrefAdapter::GetInt(GetPrefKey() + "_last", 0); }

void AchievementProgressData::SetOrder(int order) const { VeskPrefAdapter::SetInt(GetPrefKey() + "_last", order); }

bool AchievementProgressData::IsSuccess() const {
    const int i = GetOrder();
    // A stored index below 0 reads as the first threshold.
    const size_t at = i < 0 ? 0 : static_cast<size_t>(i);
    // Past the last threshold, or with none at all, nothing succeeds any more.
    if (at >= SuccessValues.size()) return false;
    if (SuccessValues[at] > Progress) return false;
    // With thresholds 5, 10, 15, index 1 and Progress 12, 10 is reached and 2 is stored.
    SetOrder(static_cast<int>(at) + 1);
    return true;
}
