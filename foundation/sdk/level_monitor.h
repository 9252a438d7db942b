#pragma once
// The SDK's current level: which level the player is in and since when, for the level
// events' timing and for ad placement records.
#include <cstdint>
#include <string>

struct LevelRecord {
    int level = 0;
    std::string levelId;
    int64_t startTime = 0;  // Utils::Timestamp() when the level started; 0 before any
};

class LevelMonitor {
public:
    static LevelMonitor& GetInstance();

    // A new current level, started now.
    void StartLevel(int level, const std::string& levelId);
    const LevelRecord& current() const { return current_; }
    // Milliseconds since the current level started; 0 when none has.
    int64_t LevelTimeMs() const;
    // Back to no level (a new install, tests).
    void Reset() { current_ = LevelRecord{}; }

private:
    LevelRecord current_;
};
