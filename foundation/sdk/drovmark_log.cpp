/*
 * Writes lines to the engine log when the switch is on and passes the same text to the analytics
 * adapter of the running core whether it is on or off. The adapter is called through one wrapper,
 * which does nothing without a core or an adapter and turns an exception into an engine error
 * line. StartLine and LogLine split the work for callers that build the line in their own string:
 * the offset returned by the first goes to the second.
 */
#include "foundation/sdk/drovmark_log.h"

#include <cstring>
#include <exception>
#include <memory>

#include "engine/log.h"
#include "foundation/sdk/drovmark_adapters.h"
#include "foundation/sdk/drovmark_core.h"
#include "foundation/sdk/kept_adapter.h"
#include "foundation/sdk/scratch_text.h"

namespace {

bool g_enabled = true;

std::shared_ptr<IAnalyticsDrovmarkAdapter> CrashReporter() {
    DrovmarkCore* core = DrovmarkCore::Instance();
    return core ? KeptAdapter<IAnalyticsDrovmarkAdapter>(*core) : nullptr;
}

template <class F>
void Report(const char* failure, F&& call) {
    auto reporter = CrashReporter();
    if (!reporter) return;
    try {
        call(*reporter);
    } catch (const std::exception& e) {
        // Goes straight to the engine log, since LogError would call the failing adapter again. It
        // is written even with the switch off.
        engine::Log::Error(std::string(failure) + e.what());
    } catch (...) {
        engine::Log::Error(std::string(failure) + "unknown error");
    }
}

}  // namespace

bool DrovmarkLog::enabled() { return g_enabled; }
void DrovmarkLog::SetEnabled(bool on) { g_enabled = on; }

void DrovmarkLog::Log(const std::string& filter, const std::string& message) {
    if (g_enabled) {
        // Every event writes some: built in kept storage.
        ScratchText line;
        StartLine(line.str(), filter);
        line.str().append(message);
        engine::Log::Info(line.str());
    }
    Report("Failed to add a crash-report breadcrumb: ",
           [&](IAnalyticsDrovmarkAdapter& a) { a.AddBreadcrumb(BreadcrumbLevel::Info, filter, message); });
}

size_t DrovmarkLog::StartLine(std::string& line, std::string_view filter) {
    // Sized once and written in place: every event writes two lines.
    const size_t at = line.size(), end = at + filter.size() + 3;
    // The filter must not point into line, because resize may move the storage. For "ab" and
    // filter NET, at is 2 and end is 8, with '>' at 6 and the space at 7.
    line.resize(end);
    char* to = line.data() + at;
    to[0] = '<';
    std::memcpy(to + 1, filter.data(), filter.size());
    to[end - at - 2] = '>';
    to[end - at - 1] = ' ';
    return end;
}

void DrovmarkLog::LogLine(std::string_view filter, const std::string& line, size_t messageAt) {
    if (g_enabled) engine::Log::Info(line);
    Report("Failed to add a crash-report breadcrumb: ", [&](IAnalyticsDrovmarkAdapter& a) {
        // Cut inside the callback, so no copy is made without an adapter.
        a.AddBreadcrumb(BreadcrumbLevel::Info, std::string(filter), line.substr(messageAt));
    });
}

void DrovmarkLog::LogError(const std::string& filter, const std::string& message, bool isCritical) {
    if (g_enabled) engine::Log::Error("<" + filter + "> " + message);
    Report("Failed to add a crash-report breadcrumb: ",
           [&](IAnalyticsDrovmarkAdapter& a) { a.AddBreadcrumb(BreadcrumbLevel::Error, filter, message); });
    // A separate Report, so a breadcrumb that throws does not stop the error from being recorded.
    if (isCritical)
        Report("Failed to record a crash-report error: ",
               [&](IAnalyticsDrovmarkAdapter& a) { a.RecordError("[" + filter + "] " + message); });
}

void DrovmarkLog::LogCustomKey(const std::string& key, const std::string& value) {
    Report("Failed to set custom key: ", [&](IAnalyticsDrovmarkAdapter& a) { a.SetCustomKey(key, value); });
}
