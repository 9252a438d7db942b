#include "foundation/crash_log_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"

namespace {

// Every log line written while it lives, of any type.
class AllLogLines {
public:
    AllLogLines() : id_(engine::Log::AddListener([this](const engine::LogEntry& e) { entries.push_back(e); })) {}
    ~AllLogLines() { engine::Log::RemoveListener(id_); }
    AllLogLines(const AllLogLines&) = delete;
    AllLogLines& operator=(const AllLogLines&) = delete;

    std::vector<std::string> Messages(engine::LogType type) const {
        std::vector<std::string> out;
        for (auto& e : entries)
            if (e.type == type) out.push_back(e.message);
        return out;
    }
    std::vector<engine::LogEntry> entries;

private:
    int id_;
};

TEST(CrashLogHelper, LogsOnlyMissingReferencesAsExceptions) {
    AllLogLines logs;
    int value = 0;
    EXPECT_FALSE(CrashLogHelper::LogWhenNull(&value, "thrower"));
    EXPECT_TRUE(logs.entries.empty());

    EXPECT_TRUE(CrashLogHelper::LogWhenNull(nullptr, "hitArray"));
    EXPECT_EQ(logs.Messages(engine::LogType::Exception), std::vector<std::string>{"hitArray is NULL"});
}

}  // namespace
