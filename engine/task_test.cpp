/*
 * Drives tasks through a real World, stepping frames by hand to show when waiters run. Completing
 * a source only queues its waiters, so the tests look at the state both before and after a step.
 * Small coroutines chain two waits, while the other tests cover delays, cancellation, timeouts and
 * what is released when a world goes.
 */
#include "engine/task.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/world.h"

namespace engine {
namespace {

class TaskTest : public ::testing::Test {
protected:
    World world;
    std::vector<std::string> log;
    int64_t Frame() const { return const_cast<World&>(world).time().frameCount; }
};

// The task is taken by value, so the coroutine frame holds its own handle across the wait.
Task<int> Doubled(Task<int> in) {
    int v = co_await in;
    co_return v * 2;
}

Task<std::string> Describe(Task<int> in) {
    // A failure of the inner task is thrown out of the co_await, leaves Doubled as its own
    // failure, and is caught here as text.
    try {
        int v = co_await Doubled(in);
        co_return "value " + std::to_string(v);
    } catch (const std::exception& e) {
        co_return std::string("failed: ") + e.what();
    }
}

TEST_F(TaskTest, AWaiterResumesFromTheFrameLoopNeverInsideTheCompletingCall) {
    TaskCompletionSource<int> tcs;
    Task<std::string> t = Describe(tcs.task());
    EXPECT_FALSE(t.IsCompleted());
    EXPECT_TRUE(tcs.TrySetResult(21));
    EXPECT_FALSE(t.IsCompleted()) << "the waiter ran inside TrySetResult";
    EXPECT_FALSE(tcs.TrySetResult(5)) << "the first result wins";
    // Two hops are needed: the first resumes Doubled, whose end queues the resume of Describe. 21
    // becomes 42 on the way.
    world.StepFrames(3, 0.01f);
    ASSERT_TRUE(t.IsCompletedSuccessfully());
    EXPECT_EQ(t.Result(), "value 42");
}

TEST_F(TaskTest, AFailureTravelsUpEveryAwaitAndAnAwaitedFinishedTaskGoesOnAtOnce) {
    struct Case {
        bool finishFirst;
        bool fail;
        std::string expected;
    };
    for (const Case& c : {Case{false, true, "failed: no answer"}, Case{true, true, "failed: no answer"},
                          Case{true, false, "value 8"}}) {
        TaskCompletionSource<int> tcs;
        if (c.finishFirst) c.fail ? tcs.TrySetException(std::make_exception_ptr(std::runtime_error("no answer")))
                                  : tcs.TrySetResult(4);
        Task<std::string> t = Describe(tcs.task());
        if (c.finishFirst) {
            // With the source finished beforehand neither coroutine suspends, so the whole chain
            // has ended without a frame being stepped.
            ASSERT_TRUE(t.IsCompleted()) << c.expected;
        } else {
            tcs.TrySetException(std::make_exception_ptr(std::runtime_error("no answer")));
            world.StepFrames(3, 0.01f);
        }
        ASSERT_TRUE(t.IsCompleted()) << c.expected;
        EXPECT_EQ(t.Result(), c.expected);
    }
}

TEST_F(TaskTest, ResultRethrowsAndThenRunsOnceFromTheFrameLoop) {
    TaskCompletionSource<void> tcs;
    int calls = 0;
    tcs.task().Then([&](const Task<void>& t) {
        ++calls;
        EXPECT_TRUE(t.IsFaulted());
    });
    EXPECT_THROW(tcs.task().Result(), std::logic_error) << "not finished yet";
    tcs.TrySetCanceled();
    EXPECT_EQ(calls, 0);
    // A single hop from the source to the callback, so one step is enough.
    world.Step(0.01f);
    EXPECT_EQ(calls, 1);
    EXPECT_THROW(tcs.task().Result(), TaskCanceledError);
    world.Step(0.01f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TaskTest, DelayCountsGameOrRealSecondsFromTheAskingFrame) {
    world.time().timeScale = 0.5f;
    int64_t gameDone = -1, realDone = -1;
    Delay(1.0).Then([&](const Task<void>&) { gameDone = Frame(); });
    DelayRealtime(1.0).Then([&](const Task<void>&) { realDone = Frame(); });
    // Thirteen frames make 1.3 real seconds but only 0.65 game seconds at half speed. The ten
    // frames after them bring game time to 1.15, past the one second asked for.
    world.StepFrames(13, 0.1f);
    EXPECT_GE(realDone, 10);
    EXPECT_LE(realDone, 13) << "checked at the end of a frame, heard from the next one's drain";
    EXPECT_EQ(gameDone, -1) << "half speed: one game second takes twenty frames";
    world.StepFrames(10, 0.1f);
    EXPECT_GE(gameDone, 20);
}

TEST_F(TaskTest, CancelingATokenEndsItsDelaysAndEveryLinkedSource) {
    CancellationTokenSource parent;
    CancellationTokenSource other;
    CancellationTokenSource linked = CancellationTokenSource::CreateLinked({parent.Token(), other.Token()});
    // A hundred seconds is far beyond the frames stepped here, so only cancellation can end these
    // two delays.
    Task<void> own = Delay(100, false, parent.Token());
    Task<void> viaLink = Delay(100, true, linked.Token());
    int registered = 0;
    int id = linked.Token().Register([&] { ++registered; });
    linked.Token().Unregister(id);
    linked.Token().Register([&] { ++registered; });

    world.StepFrames(2, 0.1f);
    EXPECT_FALSE(own.IsCompleted());
    parent.Cancel();
    // The callbacks were taken out by the first call, so a repeated Cancel must leave the count at
    // one.
    parent.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_FALSE(other.IsCancellationRequested()) << "a link runs one way";
    EXPECT_EQ(registered, 1) << "the unregistered callback must not run, the other once";
    world.Step(0.1f);
    EXPECT_THROW(own.Result(), TaskCanceledError);
    EXPECT_THROW(viaLink.Result(), TaskCanceledError);
    EXPECT_THROW(linked.Token().ThrowIfCancellationRequested(), TaskCanceledError);

    // Registering on a canceled token runs the callback at once, so the new source is canceled
    // before CreateLinked returns.
    CancellationTokenSource late = CancellationTokenSource::CreateLinked({parent.Token()});
    EXPECT_TRUE(late.IsCancellationRequested()) << "linked to a source canceled already";
}

TEST_F(TaskTest, CancelAfterAndWithTimeout) {
    CancellationTokenSource cts;
    cts.CancelAfter(0.5);
    // Four frames reach 0.4 seconds, short of the 0.5 asked for. Two more reach 0.6: one to make
    // the timer due and one to drain the queue that carries the cancellation.
    world.StepFrames(4, 0.1f);
    EXPECT_FALSE(cts.IsCancellationRequested());
    world.StepFrames(2, 0.1f);
    EXPECT_TRUE(cts.IsCancellationRequested());

    TaskCompletionSource<int> slow, quick;
    Task<int> timedOut = WithTimeout(slow.task(), 1.0);
    Task<int> answered = WithTimeout(quick.task(), 1.0);
    world.StepFrames(5, 0.1f);
    // The answer comes at half of the one-second limit. The next drain passes it on and cancels
    // the timer, so the frames past the limit cannot turn it into a timeout.
    quick.TrySetResult(7);
    world.StepFrames(8, 0.1f);
    EXPECT_THROW(timedOut.Result(), TaskTimeoutError);
    EXPECT_EQ(answered.Result(), 7);
    // The late result still reaches the callback inside WithTimeout, but the outer source is
    // already done and refuses it.
    slow.TrySetResult(1);
    world.Step(0.1f);
    EXPECT_THROW(timedOut.Result(), TaskTimeoutError) << "a late answer does not change a timed-out wait";
}

TEST_F(TaskTest, WaitsStillPendingWhenTheirWorldGoesAreFreedWithIt) {
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    {
        World other;
        Delay(5.0).Then([held](const Task<void>&) { ++*held; });
        CancellationTokenSource cts;
        cts.CancelAfter(5.0);
        cts.Token().Register([held] { ++*held; });
        TaskCompletionSource<int> never;
        WithTimeout(never.task(), 5.0).Then([held](const Task<int>&) { ++*held; });
        // Only 0.3 of the 5 seconds pass, so all three callbacks are still pending when the block
        // ends, each with its own copy of held.
        other.StepFrames(3, 0.1f);
    }
    EXPECT_EQ(*held, 0);
    // With the test's own reference gone, only a leaked callback could still keep the integer
    // alive.
    held.reset();
    EXPECT_TRUE(watch.expired()) << "a callback of a wait that never ended was kept";
}

TEST_F(TaskTest, AThenOnAFinishedTaskRunsAfterTheTaskIsDropped) {
    int seen = 0;
    {
        TaskCompletionSource<int> tcs;
        tcs.TrySetResult(3);
        // When the block ends, the queued continuation is the only owner left of the finished
        // state, and it must keep the value until the next drain.
        tcs.task().Then([&](const Task<int>& t) { seen = t.Result(); });
    }
    world.StepFrames(2, 0.01f);
    EXPECT_EQ(seen, 3);
}

}  // namespace
}  // namespace engine
