/*
 * Gives each achievement type the fixed text that preference keys and analytics are built from; an
 * unlisted value 7 gives "7".
 */
#include "meta_features/achievements/achievement_type.h"

std::string ToString(AchievementType type) {
    switch (type) {
        case AchievementType::NewHook: return "NewHook";
        case AchievementType::Distance: return "Distance";
        case AchievementType::NewCar: return "NewCar";
        case AchievementType::EnemyPassed: return "EnemyPassed";
    }
    return std::to_string(static_cast<int>(type));
}
