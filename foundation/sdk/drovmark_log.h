#pragma once
// The publisher SDK's log: its own lines behind a switch (the SDK settings' logging flag),
// and crash-report breadcrumbs, errors and custom keys through the analytics adapter.
// Nothing here throws.
#include <string>

class DrovmarkLog {
public:
    // "<filter> message" at info level when logging is on; always an info breadcrumb.
    static void Log(const std::string& filter, const std::string& message);
    // The same at error level with an error breadcrumb; a critical one is also recorded on the
    // crash report as "[filter] message".
    static void LogError(const std::string& filter, const std::string& message, bool isCritical = false);
    // A crash-report custom key.
    static void LogCustomKey(const std::string& key, const std::string& value);

    static bool enabled();
    static void SetEnabled(bool on);
};
