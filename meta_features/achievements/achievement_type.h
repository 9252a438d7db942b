#pragma once
// The achievements. The member names go out in analytics and name the progress
// preferences: never rename or renumber.
#include <string>

enum class AchievementType {
    NewHook = 0,
    Distance = 1,
    NewCar = 2,
    EnemyPassed = 3,
};

// The member name; a value outside the enumeration as its number.
std::string ToString(AchievementType type);
