#include "engine/log.h"

#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

namespace engine {
namespace {
struct LogState {
    std::mutex mu;
    struct Sink {
        Log::Listener fn;
        bool keepsTraces;
    };
    std::map<int, Sink> listeners;
    int traceKeepers = 0;
    int nextId = 1;
    bool stderrOn = true;
    LogType stderrMin = LogType::Info;
};
LogState& S() {
    static LogState s;
    return s;
}
const char* TypeName(LogType t) {
    switch (t) {
        case LogType::Info: return "info";
        case LogType::Warning: return "warning";
        case LogType::Error: return "error";
        case LogType::Exception: return "exception";
    }
    return "?";
}
thread_local bool t_inLog = false;
}  // namespace

std::string Log::CaptureStackTrace(int skip) {
    void* frames[32];
    int n = backtrace(frames, 32);
    char** syms = backtrace_symbols(frames, n);
    std::string out;
    for (int i = skip; i < n && syms; ++i) {
        out += "  at ";
        out += syms[i];
        out += '\n';
    }
    std::free(syms);
    return out;
}

void Log::Write(LogType type, std::string_view msg) {
    LogEntry e{type, std::string(msg), {}};
    std::vector<Listener> ls;
    bool toStderr;
    bool keepTrace;
    {
        std::lock_guard lk(S().mu);
        toStderr = S().stderrOn && type >= S().stderrMin;
        keepTrace = S().traceKeepers > 0;
        for (auto& [id, sink] : S().listeners) ls.push_back(sink.fn);
    }
    if (toStderr) std::fprintf(stderr, "[%s] %.*s\n", TypeName(type), (int)msg.size(), msg.data());
    if (t_inLog) return;  // a listener that logs must not recurse forever
    if (keepTrace && (type == LogType::Error || type == LogType::Exception)) e.stackTrace = CaptureStackTrace(3);
    t_inLog = true;
    for (auto& l : ls) {
        try { l(e); } catch (...) {}
    }
    t_inLog = false;
}

void Log::Info(std::string_view m) { Write(LogType::Info, m); }
void Log::Warning(std::string_view m) { Write(LogType::Warning, m); }
void Log::Error(std::string_view m) { Write(LogType::Error, m); }
void Log::Exception(const std::exception& ex) { Write(LogType::Exception, ex.what()); }
void Log::Exception(std::string_view m) { Write(LogType::Exception, m); }

int Log::AddListener(Listener l, bool keepsStackTraces) {
    std::lock_guard lk(S().mu);
    int id = S().nextId++;
    S().listeners[id] = {std::move(l), keepsStackTraces};
    S().traceKeepers += keepsStackTraces ? 1 : 0;
    return id;
}
void Log::RemoveListener(int id) {
    std::lock_guard lk(S().mu);
    auto it = S().listeners.find(id);
    if (it == S().listeners.end()) return;
    S().traceKeepers -= it->second.keepsTraces ? 1 : 0;
    S().listeners.erase(it);
}
void Log::SetStderrEnabled(bool on) {
    std::lock_guard lk(S().mu);
    S().stderrOn = on;
}
void Log::SetStderrLevel(LogType min) {
    std::lock_guard lk(S().mu);
    S().stderrMin = min;
}

}  // namespace engine
