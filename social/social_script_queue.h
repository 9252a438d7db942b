#pragma once
// One script session's commands (the team, leaderboard and chat commands of the runner):
// queued in script order when their line runs, started one at a time when the session's Pump
// finds the social layer ready, each ending with an outcome line the session's dump lists.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/script_commands.h"
#include "engine/task.h"

class SocialScriptQueue {
public:
    using Done = std::function<void(const std::string& outcome)>;
    // A command that answers through its callback.
    using Start = std::function<void(Done)>;
    // A command that answers with its task; a throw is the outcome "failed: <what>".
    using Command = std::function<engine::Task<std::string>()>;

    // `after`, when given, runs once the command answered and before its outcome is told.
    static Start FromTask(Command command, std::function<engine::Task<void>()> after = {});

    // The line queues the command, or fails when the social layer is not running (no social
    // URL); onQueued runs just before it is queued.
    engine::ScriptParse Queue(const std::string& name, Start start, std::function<void()> onQueued = {});
    // Starts the next command when none runs. Call only once the session may start one.
    void Pump();
    bool idle() const { return !running_ && queue_.empty(); }
    bool running() const { return running_; }
    // A command is queued and none runs: Pump would start it.
    bool waiting() const { return !running_ && !queue_.empty(); }
    const std::vector<std::string>& outcomes() const { return outcomes_; }

    // Quits the script once every queued command has answered. With framesLeft >= 0, after
    // that many frames it fails the line with `failure` and quits anyway; below 0 it waits on.
    void QuitWhenIdle(engine::ScriptContext& ctx, int framesLeft, std::string failure);

private:
    std::deque<Start> queue_;
    bool running_ = false;
    std::vector<std::string> outcomes_;
};
