#pragma once
// One achievement's progress against its thresholds. The stored progress is the float
// preference "<Type>_Event", the index of the next threshold the int "<Type>_Event_last".
//
//   data.SetProgress(12.f);
//   if (data.IsSuccess()) Announce(data.GetOrder());
#include <string>
#include <vector>

#include "meta_features/achievements/achievement_type.h"

class AchievementProgressData {
public:
    float Progress = 0.f;
    // Ascending.
    std::vector<float> SuccessValues;
    AchievementType m_achievementType = AchievementType::NewHook;

    std::string GetPrefKey() const;
    float GetPref() const;
    void SetPref(float value) const;
    void SetProgress(float value) { Progress = value; }
    int GetOrder() const;
    void SetOrder(int order) const;
    // Whether Progress reaches the next threshold; if so the stored index moves past it.
    // One call passes at most one threshold, so a jump over several is announced one at a
    // time by the reports that follow.
    bool IsSuccess() const;
};
