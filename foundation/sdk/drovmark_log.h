#pragma once
// The publisher SDK's log: its own lines behind a switch (the SDK settings' logging flag),
// and crash-report breadcrumbs, errors and custom keys through the analytics adapter.
// Nothing here throws.
#include <cstddef>
#include <string>
#include <string_view>

class DrovmarkLog {
public:
    // "<filter> message" at info level when logging is on; always an info breadcrumb.
    static void Log(const std::string& filter, const std::string& message);
    // The same for a line built in place: StartLine writes "<filter> " and returns where
    // the message begins, LogLine logs the whole line.
    //   size_t at = DrovmarkLog::StartLine(text, "EVENT"); text.append(...);
    //   DrovmarkLog::LogLine("EVENT", text, at);
    static size_t StartLine(std::string& line, std::string_view filter);
    static void LogLine(std::string_view filter, const std::string& line, size_t messageAt);
    // The same at error level with an error breadcrumb; a critical one is also recorded on the
    // crash report as "[filter] message".
    static void LogError(const std::string& filter, const std::string& message, bool isCritical = false);
    // A crash-report custom key.
    static void LogCustomKey(const std::string& key, const std::string& value);

    static bool enabled();
    static void SetEnabled(bool on);
};
