/*
 * Both classes add a log listener when built and remove it when destroyed, copying what they hear
 * into a public vector. The listener captures the object's address, which is why copying is
 * deleted.
 */
#pragma once
// Test helpers: collect log lines while they live.
#include <string>
#include <vector>

#include "engine/log.h"

namespace engine::testing {

class LogCapture {
public:
    explicit LogCapture(LogType type) {
        id_ = Log::AddListener([this, type](const LogEntry& e) {
            if (e.type == type) messages.push_back(e.message);
        });
    }
    ~LogCapture() { Log::RemoveListener(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> messages;

private:
    int id_ = 0;
};

// Every log line written while it lives, of any type.
class AllLogLines {
public:
    AllLogLines() : id_(Log::AddListener([this](const LogEntry& e) { entries.push_back(e); })) {}
    ~AllLogLines() { Log::RemoveListener(id_); }
    AllLogLines(const AllLogLines&) = delete;
    AllLogLines& operator=(const AllLogLines&) = delete;

    // Filters when asked, so one capture can answer for several types, each in the order logged.
    std::vector<std::string> Messages(LogType type) const {
        std::vector<std::string> out;
        for (auto& e : entries)
            if (e.type == type) out.push_back(e.message);
        return out;
    }
    std::vector<LogEntry> entries;

private:
    // Declared after entries, so the vector exists before the initializer adds the listener.
    int id_ = 0;
};

}  // namespace engine::testing
