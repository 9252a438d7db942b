#pragma once
// Commands of the runner script ("@120 click BuyHarpoonButton"). Each command has a parse
// function that checks its arguments once, before the first frame, and returns the action
// the runner performs at the line's frame. Subsystems add their own commands here.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;
class ScriptContext;

using ScriptAction = std::function<void(ScriptContext&)>;

// What an action may do while the runner plays the script.
class ScriptContext {
public:
    virtual ~ScriptContext() = default;
    virtual World& world() = 0;
    // The frame about to be stepped: input injected now is delivered in this frame.
    virtual int64_t frame() const = 0;
    // Runs action just before the frame `frames` (>= 1) frames after this one.
    virtual void Later(int frames, ScriptAction action) = 0;
    // A problem found while running (a button that is not there): logged as an error and
    // listed under "scriptErrors" in the state dump; the script goes on.
    virtual void Fail(const std::string& message) = 0;
    // Ends the run once this frame has been stepped.
    virtual void Quit() = 0;
};

// The outcome of parsing one command: an action, or a message saying what is wrong.
struct ScriptParse {
    ScriptAction action;
    std::string error;

    static ScriptParse Ok(ScriptAction a) { return {std::move(a), {}}; }
    static ScriptParse Fail(std::string message) { return {{}, std::move(message)}; }
    bool ok() const { return error.empty() && action; }
};

// args are the words after the command name (quotes already removed).
using ScriptParser = std::function<ScriptParse(const std::vector<std::string>& args)>;

class ScriptCommands {
public:
    // The last frame a script line or a run may name. Follow-ups are whole frames after
    // their line (ScriptContext::Later), so every frame the runner meets fits its counters.
    static constexpr int64_t kMaxFrame = 2147483647;
    // The longest gesture a command may spread over its frames (a minute at 60 frames a
    // second): each of its frames is scheduled when the line acts.
    static constexpr int kMaxGestureFrames = 3600;

    // Adds or replaces a command.
    static void Register(const std::string& name, ScriptParser parser);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
    // Parses "name args..." (words[0] is the name).
    static ScriptParse Parse(const std::vector<std::string>& words);

    // Argument helpers for parse functions: the whole word must be a number.
    static std::optional<int> ParseInt(const std::string& word);
    static std::optional<float> ParseFloat(const std::string& word);
};

}  // namespace engine
