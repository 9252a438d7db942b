/*
 * Holds the console's state: named actions, typed variables and the latest log lines. The
 * constructor subscribes to the log and the destructor unsubscribes, so lines are collected
 * whether or not the console is enabled. Enabling gates only running actions and showing panels;
 * registering and editing work at any time. Names are looked up by linear search, and entries keep
 * the order in which they were first registered.
 */
#include "engine/debug_console.h"

#include <algorithm>
#include <charconv>

#include "engine/log.h"

namespace engine {
namespace {

const char* Tag(LogType type) {
    switch (type) {
        case LogType::Info: return "";
        case LogType::Warning: return "[warning] ";
        case LogType::Error: return "[error] ";
        case LogType::Exception: return "[exception] ";
    }
    // Reached only by a value outside the listed types, which then gets no tag.
    return "";
}

}  // namespace

DebugConsole::DebugConsole(World&) {
    logListener_ = Log::AddListener([this](const LogEntry& e) {
        // A plain line while there is room is copied in place, with no tag to join.
        if (e.type == LogType::Info && log_.size() < kLogLines) {
            log_.emplace_back(e.message);
            return;
        }
        // A full list hands its oldest line's storage to the new one.
        std::string line;
        // At 200 lines the front is moved out and popped before the new line is pushed, so the
        // size stays at 200.
        if (log_.size() >= kLogLines) {
            line = std::move(log_.front());
            log_.pop_front();
        }
        line.assign(Tag(e.type));
        line += e.message;
        log_.push_back(std::move(line));
    });
}

// The listener captures this, so it must be gone before the members it writes to are.
DebugConsole::~DebugConsole() { Log::RemoveListener(logListener_); }

void DebugConsole::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // Both panels close here and stay closed when the console is enabled again.
    if (!enabled) open_ = secondPanel_ = false;
}

void DebugConsole::RegisterAction(const std::string& name, std::function<void()> run) {
    auto it = std::find_if(actions_.begin(), actions_.end(), [&](const Action& a) { return a.name == name; });
    if (it != actions_.end())
        it->run = std::move(run);
    else
        actions_.push_back({name, std::move(run)});
    // Replacing counts as a change too, although the number of actions stays the same.
    ++actionsVersion_;
}

void DebugConsole::UnregisterAction(const std::string& name) {
    auto it = std::remove_if(actions_.begin(), actions_.end(), [&](const Action& a) { return a.name == name; });
    if (it == actions_.end()) return;
    actions_.erase(it, actions_.end());
    ++actionsVersion_;
}

bool DebugConsole::Invoke(const std::string& name) {
    if (!enabled_) return false;
    auto it = std::find_if(actions_.begin(), actions_.end(), [&](const Action& a) { return a.name == name; });
    if (it == actions_.end()) return false;
    // A copy: the action may change the list it stands in.
    auto run = it->run;
    // An action registered with an empty function still counts as found, so the result is true
    // though nothing ran.
    if (run) run();
    return true;
}

DebugConsole::Variable* DebugConsole::Find(const std::string& name) {
    auto it = std::find_if(variables_.begin(), variables_.end(), [&](const Variable& v) { return v.name == name; });
    // Points into the vector, so it holds only until the next variable is added.
    return it == variables_.end() ? nullptr : &*it;
}

const DebugConsole::Variable* DebugConsole::Find(const std::string& name) const {
    return const_cast<DebugConsole*>(this)->Find(name);
}

void DebugConsole::AddIntVariable(const std::string& name, int defaultValue) {
    if (!Find(name)) variables_.push_back({name, true, defaultValue, {}});
}

void DebugConsole::AddTextVariable(const std::string& name, const std::string& defaultValue) {
    if (!Find(name)) variables_.push_back({name, false, 0, defaultValue});
}

int DebugConsole::GetInt(const std::string& name, int fallback) const {
    const Variable* v = Find(name);
    // A text variable gives the fallback too, not its text converted to a number.
    return v && v->isInt ? v->intValue : fallback;
}

std::string DebugConsole::GetText(const std::string& name, const std::string& fallback) const {
    const Variable* v = Find(name);
    return v && !v->isInt ? v->text : fallback;
}

bool DebugConsole::SetValue(const std::string& name, const std::string& text) {
    Variable* v = Find(name);
    if (!v) return false;
    if (!v->isInt) {
        v->text = text;
        return true;
    }
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring the parse to end at the last character refuses "9x", and ec reports a number too
    // large for int. The variable is written only after this check, so a refused text leaves the
    // old value.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    v->intValue = value;
    return true;
}

}  // namespace engine
