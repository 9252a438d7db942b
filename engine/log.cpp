#include "engine/log.h"

#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
namespace {
struct LogState {
    std::mutex mu;
    struct Sink {
        int id;
        Log::Listener fn;
        bool keepsTraces;
    };
    using Sinks = std::vector<Sink>;
    // Replaced whole on every change, so a line takes the list with one count, not a copy
    // of every listener; a line being written keeps the list it started with.
    std::shared_ptr<const Sinks> listeners = std::make_shared<const Sinks>();
    int traceKeepers = 0;
    int nextId = 1;
    bool stderrOn = true;
    LogType stderrMin = LogType::Info;
    // Moves, under mu, with every change above: a thread's copy of them holds while it stays.
    std::atomic<uint64_t> version{1};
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

// One entry per thread, its storage kept from line to line: lines come by the hundred a
// frame. Listeners see it only until they return, and a line they log stops before it. Lines
// written while the thread's objects are destroyed build their own.
thread_local bool t_keptEntryGone = false;
constexpr size_t kKeptCapacity = 4096;
struct KeptLogEntry {
    LogEntry entry{LogType::Info, {}, {}};
    ~KeptLogEntry() { t_keptEntryGone = true; }
};
LogEntry& KeptEntry() {
    thread_local KeptLogEntry kept;
    return kept.entry;
}

// What a line reads of the shared state, copied once per change instead of locked for and
// counted on every line. A thread keeps its copy until the version moves.
// Lines written while the thread's objects are destroyed read a copy of their own.
thread_local bool t_viewGone = false;
struct SinkView {
    uint64_t version = 0;
    std::shared_ptr<const LogState::Sinks> listeners;
    bool toStderr[4] = {};
    bool keepTrace = false;

    void Fill(LogState& s) {
        std::lock_guard lk(s.mu);
        version = s.version.load(std::memory_order_relaxed);
        listeners = s.listeners;
        for (int t = 0; t < 4; ++t) toStderr[t] = s.stderrOn && static_cast<LogType>(t) >= s.stderrMin;
        keepTrace = s.traceKeepers > 0;
    }
};
const SinkView& CurrentView(SinkView& gone) {
    LogState& s = S();
    if (t_viewGone) {
        gone.Fill(s);
        return gone;
    }
    struct Kept {
        SinkView view;
        ~Kept() { t_viewGone = true; }
    };
    thread_local Kept kept;
    if (kept.view.version != s.version.load(std::memory_order_acquire)) kept.view.Fill(s);
    return kept.view;
}
// Every change to the state a line reads, made under its lock.
void NoteChange(LogState& s) { s.version.fetch_add(1, std::memory_order_release); }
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
    if (t_inLog) {
        // A listener that logs must not recurse forever, nor replace the list being walked.
        bool toStderr;
        {
            LogState& s = S();
            std::lock_guard lk(s.mu);
            toStderr = s.stderrOn && type >= s.stderrMin;
        }
        if (toStderr) std::fprintf(stderr, "[%s] %.*s\n", TypeName(type), (int)msg.size(), msg.data());
        return;
    }
    SinkView goneView;
    const SinkView& view = CurrentView(goneView);
    if (view.toStderr[static_cast<int>(type) & 3])
        std::fprintf(stderr, "[%s] %.*s\n", TypeName(type), (int)msg.size(), msg.data());
    const bool keepTrace = view.keepTrace;
    // The list this line started with, whatever a listener changes meanwhile.
    const LogState::Sinks* ls = view.listeners.get();
    if (ls->empty()) return;
    LogEntry gone;
    LogEntry& e = t_keptEntryGone ? gone : KeptEntry();
    e.type = type;
    e.message.assign(msg);
    e.stackTrace.clear();
    if (keepTrace && (type == LogType::Error || type == LogType::Exception)) e.stackTrace = CaptureStackTrace(3);
    t_inLog = true;
    for (const auto& sink : *ls) {
        try { sink.fn(e); } catch (...) {}
    }
    t_inLog = false;
    // A rare long line (an export, a trace) does not stay held by the thread.
    if (e.message.capacity() > kKeptCapacity) std::string().swap(e.message);
    if (e.stackTrace.capacity() > kKeptCapacity) std::string().swap(e.stackTrace);
}

void Log::Info(std::string_view m) { Write(LogType::Info, m); }
void Log::Warning(std::string_view m) { Write(LogType::Warning, m); }
void Log::Error(std::string_view m) { Write(LogType::Error, m); }
void Log::Exception(const std::exception& ex) { Write(LogType::Exception, ex.what()); }
void Log::Exception(std::string_view m) { Write(LogType::Exception, m); }

int Log::AddListener(Listener l, bool keepsStackTraces) {
    std::lock_guard lk(S().mu);
    int id = S().nextId++;
    auto next = std::make_shared<LogState::Sinks>(*S().listeners);
    next->push_back({id, std::move(l), keepsStackTraces});
    S().listeners = std::move(next);
    S().traceKeepers += keepsStackTraces ? 1 : 0;
    NoteChange(S());
    return id;
}
void Log::RemoveListener(int id) {
    std::lock_guard lk(S().mu);
    const LogState::Sinks& now = *S().listeners;
    auto it = std::find_if(now.begin(), now.end(), [id](const LogState::Sink& s) { return s.id == id; });
    if (it == now.end()) return;
    S().traceKeepers -= it->keepsTraces ? 1 : 0;
    auto next = std::make_shared<LogState::Sinks>();
    next->reserve(now.size() - 1);
    for (const auto& sink : now)
        if (sink.id != id) next->push_back(sink);
    S().listeners = std::move(next);
    NoteChange(S());
}
void Log::SetStderrEnabled(bool on) {
    std::lock_guard lk(S().mu);
    S().stderrOn = on;
    NoteChange(S());
}
void Log::SetStderrLevel(LogType min) {
    std::lock_guard lk(S().mu);
    S().stderrMin = min;
    NoteChange(S());
}

}  // namespace engine
