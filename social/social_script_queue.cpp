#include "social/social_script_queue.h"

#include <exception>
#include <utility>

#include "social/endpoints/social_settings.h"

namespace {

engine::Task<void> RunTask(SocialScriptQueue::Command command, std::function<engine::Task<void>()> after,
                           SocialScriptQueue::Done done) {
    std::string outcome;
    try {
        auto run = command();
        outcome = co_await run;
    } catch (const std::exception& e) {
        outcome = std::string("failed: ") + e.what();
    }
    if (after) {
        auto then = after();
        co_await then;
    }
    done(outcome);
}

}  // namespace

SocialScriptQueue::Start SocialScriptQueue::FromTask(Command command, std::function<engine::Task<void>()> after) {
    return [command = std::move(command), after = std::move(after)](Done done) { RunTask(command, after, std::move(done)); };
}

engine::ScriptParse SocialScriptQueue::Queue(const std::string& name, Start start, std::function<void()> onQueued) {
    return engine::ScriptParse::Ok([this, name, start, onQueued](engine::ScriptContext& ctx) {
        if (!SocialSettings::FromLaunchOptions().hostStartsSocial) {
            ctx.Fail(name + ": the social layer is not running (no social URL)");
            return;
        }
        if (onQueued) onQueued();
        queue_.push_back(start);
    });
}

void SocialScriptQueue::Pump() {
    if (!waiting()) return;
    running_ = true;
    Start next = std::move(queue_.front());
    queue_.pop_front();
    next([this](const std::string& outcome) {
        outcomes_.push_back(outcome);
        running_ = false;
    });
}

void SocialScriptQueue::QuitWhenIdle(engine::ScriptContext& ctx, int framesLeft, std::string failure) {
    if (idle()) {
        ctx.Quit();
        return;
    }
    if (framesLeft == 0) {
        ctx.Fail(failure);
        ctx.Quit();
        return;
    }
    ctx.Later(1, [this, framesLeft, failure](engine::ScriptContext& next) {
        QuitWhenIdle(next, framesLeft < 0 ? framesLeft : framesLeft - 1, failure);
    });
}
