/*
 * Turns a level into its share of the step's span: from 4 to 10, level 7 gives 0.5.
 */
#include "level_play/level_end_progression_data.h"

#include <algorithm>

float LevelEndProgressionData::GetNormalizedProgression(int currentLevel) const {
    // Equal ends would make the division below divide by zero.
    if (StartLevelIndex == TargetLevelIndex) return 1.f;
    const float p = static_cast<float>(currentLevel - StartLevelIndex) /
                    static_cast<float>(TargetLevelIndex - StartLevelIndex);
    return std::clamp(p, 0.f, 1.f);
}
