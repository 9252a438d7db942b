#pragma once
// The engine log stream. Components may subscribe; the default sink writes to stderr.
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Info = 0, Warning = 1, Error = 2, Exception = 3 };

struct LogEntry {
    LogType type;
    std::string message;
    // Error and exception lines only, and only while a listener keeps traces.
    std::string stackTrace;
};

class Log {
public:
    using Listener = std::function<void(const LogEntry&)>;

    static void Info(std::string_view msg);
    static void Warning(std::string_view msg);
    static void Error(std::string_view msg);
    static void Exception(const std::exception& e);
    static void Exception(std::string_view msg);
    static void Write(LogType type, std::string_view msg);

    // Returns an id for RemoveListener. Capturing a trace is costly, so error lines carry
    // one only while some listener says it keeps them.
    static int AddListener(Listener l, bool keepsStackTraces = false);
    static void RemoveListener(int id);
    // The stderr sink; tests that count log lines keep it on, it costs nothing.
    static void SetStderrEnabled(bool on);
    // Minimum level written to stderr (listeners see everything).
    static void SetStderrLevel(LogType min);
    static std::string CaptureStackTrace(int skip = 2);
};

// Runs f; an exception is logged instead of escaping (one failing callback must not stop
// the frame or the other callbacks).
template <class F>
void LogExceptions(F&& f, const char* what = "callback") {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Error(std::string("unknown exception in ") + what);
    }
}

}  // namespace engine
