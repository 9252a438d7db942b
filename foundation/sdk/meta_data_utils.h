#pragma once
// The SDK's own level counters in the preferences store.
#include <string>

class MetaDataUtils {
public:
    static constexpr const char* CurrentLevel = "drovmark_current_level";
    static constexpr const char* CurrentLevelId = "drovmark_current_level_id";
    static constexpr const char* LastLevel = "drovmark_last_level";
    static constexpr const char* LastLevelState = "drovmark_last_level_state";
    static constexpr const char* LastLevelId = "drovmark_last_level_id";
    static constexpr const char* LevelStartCount = "drovmark_level_start_count";
    static constexpr const char* LevelCompleteCount = "drovmark_level_complete_count";
    static constexpr const char* SessionLevelStartCount = "drovmark_session_level_start_count";
    static constexpr const char* SessionLevelCompleteCount = "drovmark_session_level_complete_count";
    static constexpr const char* SessionLevelFailCount = "drovmark_session_level_fail_count";
    static constexpr const char* SessionLevelRecurringFailCount = "drovmark_session_level_recurring_fail_count";
    // The latest level results, oldest first: "W" won, "F" failed.
    static constexpr const char* RecentLevelResults = "drovmark_recent_level_results";
    static constexpr size_t RecentLevelResultsLength = 10;

    static MetaDataUtils& GetInstance();

    int GetCurrentLevel() const { return GetFromPrefs(CurrentLevel, 0); }
    int GetLevelCompleteCount() const { return GetFromPrefs(LevelCompleteCount, 0); }
    // The stored integer + 1, stored; returns it.
    int IncrementByOne(const std::string& key);
    int GetFromPrefs(const std::string& key, int def) const;
    std::string GetFromPrefs(const std::string& key, const std::string& def) const;
    void SetToPrefs(const std::string& key, int value);
    void SetToPrefs(const std::string& key, const std::string& value);

    // Appends 'W' or 'F' to the recent results, keeping the latest ten.
    void AddLevelResult(char result);
    // The per-session counters start at 0 with every app session.
    void ResetSessionCounters();
};
