#pragma once
// The on-device debug console the game's developer menu lives in: actions registered by
// name, editable integer and text variables, a panel of the latest log lines and a second
// panel (frame figures), all shown only while the console is enabled. The game registers
// and unregisters; the window's overlay draws it; scripts and tests run actions by name.
// One per world, main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/world.h"

namespace engine {

class DebugConsole : public EngineSystem {
public:
    struct Action {
        std::string name;
        std::function<void()> run;
    };
    struct Variable {
        std::string name;
        bool isInt = false;
        int intValue = 0;
        std::string text;
    };
    static constexpr size_t kLogLines = 200;

    explicit DebugConsole(World&);
    ~DebugConsole() override;

    static DebugConsole& Of(World& world) { return world.Get<DebugConsole>(); }

    // Off, the console never shows and runs nothing.
    void SetEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    // Shown over the game (the window's backquote key toggles it while enabled).
    void SetOpen(bool open) { open_ = enabled_ && open; }
    bool open() const { return open_; }

    // A second action of an equal name replaces the first.
    void RegisterAction(const std::string& name, std::function<void()> run);
    void UnregisterAction(const std::string& name);
    const std::vector<Action>& actions() const { return actions_; }
    // Runs the registered action of that name; false when there is none or the console is off.
    bool Invoke(const std::string& name);
    // Grows each time the action list changes, so a view knows to rebuild.
    uint64_t actionsVersion() const { return actionsVersion_; }

    // Registered once with their default; a later registration keeps the current value.
    void AddIntVariable(const std::string& name, int defaultValue);
    void AddTextVariable(const std::string& name, const std::string& defaultValue);
    int GetInt(const std::string& name, int fallback = 0) const;
    std::string GetText(const std::string& name, const std::string& fallback = "") const;
    // False for an unknown name or a text that is not a whole number for an int variable.
    bool SetValue(const std::string& name, const std::string& text);
    const std::vector<Variable>& variables() const { return variables_; }

    const std::deque<std::string>& logLines() const { return log_; }

    void SetSecondPanelOpen(bool open) { secondPanel_ = enabled_ && open; }
    bool secondPanelOpen() const { return secondPanel_; }

private:
    Variable* Find(const std::string& name);
    const Variable* Find(const std::string& name) const;

    bool enabled_ = false, open_ = false, secondPanel_ = false;
    std::vector<Action> actions_;
    uint64_t actionsVersion_ = 0;
    std::vector<Variable> variables_;
    std::deque<std::string> log_;
    int logListener_ = -1;
};

}  // namespace engine
