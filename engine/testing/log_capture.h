#pragma once
// Test helper: collects the messages of one log type while it lives.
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

}  // namespace engine::testing
