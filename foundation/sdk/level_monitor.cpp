/*
 * Holds the one current level and turns its start time into elapsed time.
 */
#include "foundation/sdk/level_monitor.h"

#include "foundation/sdk/utils.h"

LevelMonitor& LevelMonitor::GetInstance() {
    static LevelMonitor instance;
    return instance;
}

void LevelMonitor::StartLevel(int level, const std::string& levelId) {
    current_ = LevelRecord{level, levelId, Utils::Timestamp()};
}

int64_t LevelMonitor::LevelTimeMs() const {
    // Without this, the result would be the whole timestamp.
    if (current_.startTime == 0) return 0;
    return Utils::Timestamp() - current_.startTime;
}
