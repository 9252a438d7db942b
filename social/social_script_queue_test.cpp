#include "social/social_script_queue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/launch_options.h"
#include "engine/world.h"

namespace {

struct Context : engine::ScriptContext {
    explicit Context(engine::World& w) : w_(w) {}
    engine::World& world() override { return w_; }
    int64_t frame() const override { return 0; }
    void Later(int, engine::ScriptAction action) override { later.push_back(std::move(action)); }
    void Fail(const std::string& message) override { failures.push_back(message); }
    void Quit() override { ++quits; }
    // Runs the actions put off to the next frame.
    void NextFrame() {
        auto run = std::move(later);
        later.clear();
        for (auto& a : run) a(*this);
    }
    engine::World& w_;
    std::vector<engine::ScriptAction> later;
    std::vector<std::string> failures;
    int quits = 0;
};

class SocialScriptQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = engine::LaunchOptions::Current();
        auto options = saved;
        options.socialUrl = "https://127.0.0.1:1";
        engine::LaunchOptions::Set(options);
    }
    void TearDown() override { engine::LaunchOptions::Set(saved); }
    void Run(const engine::ScriptParse& parse) {
        ASSERT_TRUE(parse.ok());
        parse.action(ctx);
    }
    engine::LaunchOptions saved;
    engine::World world;
    Context ctx{world};
    SocialScriptQueue queue;
};

engine::Task<std::string> Answer(engine::Task<std::string> reply) {
    std::string r = co_await reply;
    co_return r;
}

TEST_F(SocialScriptQueueTest, CommandsRunOneAtATimeInScriptOrderAndAThrowIsItsOutcome) {
    engine::TaskCompletionSource<std::string> first;
    std::vector<std::string> log;
    Run(queue.Queue("one", SocialScriptQueue::FromTask([&] {
        log.push_back("one starts");
        return Answer(first.task());
    })));
    Run(queue.Queue("two", SocialScriptQueue::FromTask([&]() -> engine::Task<std::string> {
        log.push_back("two starts");
        throw std::runtime_error("no team");
    })));
    Run(queue.Queue("three", [&](SocialScriptQueue::Done done) {
        log.push_back("three starts");
        done("three: ok");
    }));
    EXPECT_TRUE(log.empty()) << "nothing starts before the session pumps";
    for (int i = 0; i < 5; ++i) {
        queue.Pump();
        world.StepFrames(1, 0.01f);
    }
    EXPECT_EQ(log, std::vector<std::string>{"one starts"}) << "the next waits for the first's answer";
    EXPECT_FALSE(queue.idle());
    first.TrySetResult("one: ok");
    for (int i = 0; i < 10 && !queue.idle(); ++i) {
        world.StepFrames(1, 0.01f);
        queue.Pump();
    }
    ASSERT_TRUE(queue.idle());
    EXPECT_EQ(log, (std::vector<std::string>{"one starts", "two starts", "three starts"}));
    EXPECT_EQ(queue.outcomes(), (std::vector<std::string>{"one: ok", "failed: no team", "three: ok"}));
}

TEST_F(SocialScriptQueueTest, WhatRunsAfterACommandEndsBeforeItsOutcomeIsTold) {
    engine::TaskCompletionSource<void> refreshed;
    auto joined = [] {
        engine::TaskCompletionSource<std::string> answered;
        answered.TrySetResult("join: ok");
        return answered.task();
    };
    Run(queue.Queue("join", SocialScriptQueue::FromTask(joined, [&] { return refreshed.task(); })));
    for (int i = 0; i < 5; ++i) {
        queue.Pump();
        world.StepFrames(1, 0.01f);
    }
    EXPECT_TRUE(queue.outcomes().empty());
    EXPECT_TRUE(queue.running());
    refreshed.TrySetResult();
    world.StepFrames(3, 0.01f);
    EXPECT_TRUE(queue.idle());
    EXPECT_EQ(queue.outcomes(), std::vector<std::string>{"join: ok"});
}

TEST_F(SocialScriptQueueTest, ALineFailsWithoutTheSocialLayerAndQueuesNothing) {
    engine::LaunchOptions::Set(saved);
    bool queued = false;
    Run(queue.Queue("team-join", [](SocialScriptQueue::Done) {}, [&] { queued = true; }));
    EXPECT_EQ(ctx.failures, std::vector<std::string>{"team-join: the social layer is not running (no social URL)"});
    EXPECT_FALSE(queued);
    EXPECT_TRUE(queue.idle());
}

TEST_F(SocialScriptQueueTest, QuitWaitsForTheCommandsAndABoundedWaitGivesUpWithItsText) {
    struct Case {
        int frames;
        bool answers;
        int quitsAfterFiveFrames;
        std::vector<std::string> failures;
    };
    for (const Case& c : {Case{3, false, 1, {"quit: no answer"}}, Case{-1, false, 0, {}}, Case{-1, true, 1, {}}}) {
        SocialScriptQueue q;
        Context run{world};
        SocialScriptQueue::Done held;
        q.Queue("wait", [&](SocialScriptQueue::Done d) { held = d; }).action(run);
        q.Pump();
        q.QuitWhenIdle(run, c.frames, "quit: no answer");
        EXPECT_EQ(run.quits, 0) << c.frames;
        if (c.answers) held("done");
        for (int i = 0; i < 5; ++i) run.NextFrame();
        EXPECT_EQ(run.quits, c.quitsAfterFiveFrames) << c.frames;
        EXPECT_EQ(run.failures, c.failures) << c.frames;
    }
}

}  // namespace
