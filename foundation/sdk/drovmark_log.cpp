#include "foundation/sdk/drovmark_log.h"

#include <exception>
#include <memory>

#include "engine/log.h"
#include "foundation/sdk/drovmark_adapters.h"
#include "foundation/sdk/drovmark_core.h"

namespace {

bool g_enabled = true;

std::shared_ptr<IAnalyticsDrovmarkAdapter> CrashReporter() {
    DrovmarkCore* core = DrovmarkCore::Instance();
    return core ? core->GetAdapter<IAnalyticsDrovmarkAdapter>() : nullptr;
}

template <class F>
void Report(const char* failure, F&& call) {
    auto reporter = CrashReporter();
    if (!reporter) return;
    try {
        call(*reporter);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(failure) + e.what());
    } catch (...) {
        engine::Log::Error(std::string(failure) + "unknown error");
    }
}

}  // namespace

bool DrovmarkLog::enabled() { return g_enabled; }
void DrovmarkLog::SetEnabled(bool on) { g_enabled = on; }

void DrovmarkLog::Log(const std::string& filter, const std::string& message) {
    if (g_enabled) engine::Log::Info("<" + filter + "> " + message);
    Report("Failed to add a crash-report breadcrumb: ",
           [&](IAnalyticsDrovmarkAdapter& a) { a.AddBreadcrumb(BreadcrumbLevel::Info, filter, message); });
}

void DrovmarkLog::LogError(const std::string& filter, const std::string& message, bool isCritical) {
    if (g_enabled) engine::Log::Error("<" + filter + "> " + message);
    Report("Failed to add a crash-report breadcrumb: ",
           [&](IAnalyticsDrovmarkAdapter& a) { a.AddBreadcrumb(BreadcrumbLevel::Error, filter, message); });
    if (isCritical)
        Report("Failed to record a crash-report error: ",
               [&](IAnalyticsDrovmarkAdapter& a) { a.RecordError("[" + filter + "] " + message); });
}

void DrovmarkLog::LogCustomKey(const std::string& key, const std::string& value) {
    Report("Failed to set custom key: ", [&](IAnalyticsDrovmarkAdapter& a) { a.SetCustomKey(key, value); });
}
