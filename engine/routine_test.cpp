/*
 * Drives routines through a real World and checks in which frame, and in what order, they resume.
 * A routine started outside Step begins in frame 0 and runs to its first wait inside StartRoutine,
 * so counters already hold 1 before any frame. The routines report through captured locals, the
 * fixture's log or frame numbers. Other tests cover how routines end: by handle, by exception, or
 * by switching off or destroying their host.
 */
#include "engine/routine.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/world.h"

namespace engine {
namespace {

// Adds nothing to Component; the tests only need something that can host a routine.
struct Host : Component {};

class RoutineTest : public ::testing::Test {
protected:
    World world;
    Host* host = world.CreateGameObject("host")->AddComponent<Host>();
    std::vector<std::string> log;
    int64_t Frame() const { return world.time().frameCount; }
};

TEST_F(RoutineTest, RunsSynchronouslyToTheFirstWait) {
    // A capturing coroutine lambda reads its captures through the closure object, not through
    // copies in the frame. The closure is therefore a named local that outlives the resumes; a
    // temporary would be gone after the first wait.
    auto r = [&]() -> Routine {
        log.push_back("a");
        co_await NextFrame{};
        log.push_back("b");
    };
    host->StartRoutine(r());
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    world.Step(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(RoutineTest, ZeroSecondWaitNeverResumesInItsOwnFrame) {
    struct Starter : Component {
        std::vector<int64_t>* resumed;
        Routine R() {
            co_await WaitForSeconds{0.f};
            resumed->push_back(World::Current().time().frameCount);
        }
        void Update() override {
            // Update runs before the routine phase of the same frame, so the wait records frame 1
            // and is checked in frame 1 too. Its deadline has already passed, and only the frame
            // test holds it back until frame 2.
            if (World::Current().time().frameCount == 1) StartRoutine(R());
        }
    };
    std::vector<int64_t> resumed;
    world.CreateGameObject("s")->AddComponent<Starter>()->resumed = &resumed;
    world.Step(0.01f);
    EXPECT_TRUE(resumed.empty()) << "started in frame 1's Update, the routine phase of frame 1 must skip it";
    world.Step(0.01f);
    EXPECT_EQ(resumed, std::vector<int64_t>{2});
}

TEST_F(RoutineTest, GameTimeWaitsFollowTimeScaleRealTimeWaitsDoNot) {
    int64_t gameDone = -1, realDone = -1;
    auto game = [&]() -> Routine { co_await WaitForSeconds{1.f}; gameDone = Frame(); };
    auto real = [&]() -> Routine { co_await WaitForSecondsRealtime{1.f}; realDone = Frame(); };
    // At half speed, 10 frames of 0.1 s make 1 s of real time but only 0.5 s of game time, so the
    // game wait needs 20 frames.
    world.time().timeScale = 0.5f;
    host->StartRoutine(game());
    host->StartRoutine(real());
    world.StepFrames(10, 0.1f);
    EXPECT_EQ(realDone, 10) << "resumes on the first frame at or past one real second";
    EXPECT_EQ(gameDone, -1);
    world.StepFrames(10, 0.1f);
    EXPECT_EQ(gameDone, 20);
    // Game time now stands still, so a deadline 0.1 s ahead stays out of reach however many frames
    // pass.
    world.time().timeScale = 0.f;
    int64_t paused = -1;
    auto p = [&]() -> Routine { co_await WaitForSeconds{0.1f}; paused = Frame(); };
    host->StartRoutine(p());
    world.StepFrames(50, 0.1f);
    EXPECT_EQ(paused, -1) << "a paused game never reaches a game-time wait";
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    struct Late : Component {
        std::vector<std::string>* log;
        void LateUpdate() override { log->push_back("late"); }
    };
    world.CreateGameObject("l")->AddComponent<Late>()->log = &log;
    auto r = [&]() -> Routine {
        co_await EndOfFrame{};
        log.push_back("eof1");
        // Begun inside the end-of-frame phase of frame 1, so it must wait for frame 2. The first
        // wait began before that phase and ended in the same frame.
        co_await EndOfFrame{};
        log.push_back("eof2");
    };
    host->StartRoutine(r());
    world.Step(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "eof1"})) << "a wait begun at the end of a frame waits a frame";
    world.Step(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "eof1", "late", "eof2"}));
}

TEST_F(RoutineTest, NestedRoutineRunsAndParentContinues) {
    auto child = [&]() -> Routine {
        log.push_back("child start");
        co_await NextFrame{};
        log.push_back("child end");
    };
    auto parent = [&]() -> Routine {
        // The child's end resumes the parent directly, which is why one Step logs both "child end"
        // and "parent after".
        co_await child();
        log.push_back("parent after");
    };
    host->StartRoutine(parent());
    EXPECT_EQ(log, std::vector<std::string>{"child start"});
    world.Step(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"child start", "child end", "parent after"}));
}

TEST_F(RoutineTest, WaitUntilChecksEachFrame) {
    bool flag = false;
    bool done = false;
    auto r = [&]() -> Routine { co_await WaitUntil{[&] { return flag; }}; done = true; };
    host->StartRoutine(r());
    // The predicate is false in each of these frames; the routine stays suspended and is asked
    // again in the next.
    world.StepFrames(3, 0.01f);
    EXPECT_FALSE(done);
    flag = true;
    world.Step(0.01f);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, DisablingOrDestroyingTheHostDropsItWithoutResuming) {
    for (int mode = 0; mode < 3; ++mode) {
        auto* h = world.CreateGameObject("h")->AddComponent<Host>();
        bool after = false;
        bool cleaned = false;
        // Its destructor runs only when the coroutine frame is destroyed, which shows that the
        // routine was freed and not merely left suspended.
        struct Guard { bool* f; ~Guard() { *f = true; } };
        auto r = [&]() -> Routine {
            Guard g{&cleaned};
            co_await NextFrame{};
            after = true;
        };
        h->StartRoutine(r());
        // Mode 0 switches off the component, mode 1 its object, and mode 2 destroys the object.
        if (mode == 0) h->SetEnabled(false);
        if (mode == 1) h->gameObject().SetActive(false);
        if (mode == 2) world.Destroy(&h->gameObject());
        world.StepFrames(2, 0.01f);
        EXPECT_FALSE(after) << "mode " << mode;
        EXPECT_TRUE(cleaned) << "the coroutine frame is destroyed, mode " << mode;
    }
}

// Switching off a component that never ran a routine leaves every routine as it was; one
// whose routine ended and that starts another later still has that one dropped.
TEST_F(RoutineTest, ASwitchStopsOnlyTheSwitchedHostsRoutines) {
    const std::vector<std::pair<const char*, void (*)(Host&, bool)>> switches = {
        {"enabled flag", [](Host& h, bool on) { h.SetEnabled(on); }},
        {"object", [](Host& h, bool on) { h.gameObject().SetActive(on); }},
    };
    for (const auto& [name, set] : switches) {
        SCOPED_TRACE(name);
        auto* idle = world.CreateGameObject("idle")->AddComponent<Host>();
        auto* later = world.CreateGameObject("later")->AddComponent<Host>();
        int ticks = 0, laterTicks = 0;
        // Captures nothing: the pointer is a parameter, which is copied into the coroutine frame,
        // so the frame does not need the closure.
        auto loop = [](int* n) -> Routine {
            for (;;) {
                ++*n;
                co_await NextFrame{};
            }
        };
        auto once = [](int* n) -> Routine {
            co_await NextFrame{};
            ++*n;
        };
        host->StartRoutine(loop(&ticks));
        later->StartRoutine(once(&laterTicks));
        world.StepFrames(2, 0.01f);
        // This host's first routine has now ended, so the one started below is its second.
        ASSERT_EQ(laterTicks, 1);
        set(*idle, false);
        world.StepFrames(2, 0.01f);
        // One tick at the start plus one for each of the four frames: switching off the idle host
        // stopped nothing here.
        EXPECT_EQ(ticks, 5);
        // Ticks at once, taking laterTicks to 2; the switch that follows must drop it before it
        // ticks again.
        later->StartRoutine(loop(&laterTicks));
        set(*later, false);
        world.StepFrames(2, 0.01f);
        EXPECT_EQ(laterTicks, 2) << "dropped at the switch";
        EXPECT_EQ(ticks, 7);
        // The routines point at ticks and laterTicks, so they must go before these leave scope at
        // the end of the round.
        world.routines().Clear();
        world.Destroy(&idle->gameObject());
        world.Destroy(&later->gameObject());
        world.Step(0.01f);
    }
}

TEST_F(RoutineTest, InactiveHostCannotStart) {
    host->gameObject().SetActive(false);
    bool ran = false;
    // r() has already created the frame when StartRoutine refuses it, but the body has not begun,
    // so ran stays false.
    auto r = [&]() -> Routine { ran = true; co_return; };
    EXPECT_FALSE(host->StartRoutine(r()));
    EXPECT_FALSE(ran);
}

TEST_F(RoutineTest, StopRoutineByHandleAndExceptionEndsOnlyThatRoutine) {
    int ticks = 0;
    auto ticker = [&]() -> Routine { while (true) { ++ticks; co_await NextFrame{}; } };
    auto thrower = [&]() -> Routine { co_await NextFrame{}; throw std::runtime_error("bad"); };
    auto h = host->StartRoutine(ticker());
    host->StartRoutine(thrower());
    world.StepFrames(3, 0.01f);
    // One tick at the start and one in each of three frames; the other routine's exception in
    // frame 1 does not disturb them.
    EXPECT_EQ(ticks, 4);
    // The thrower's entry was swept after its error was logged, so only the ticker is left.
    EXPECT_EQ(world.routines().count(), 1u);
    host->StopRoutine(h);
    world.StepFrames(3, 0.01f);
    EXPECT_EQ(ticks, 4);
}

TEST_F(RoutineTest, ExceptionInNestedRoutineReachesParent) {
    bool caught = false;
    // The exception is stored in the child's promise and thrown again where the parent awaits. The
    // parent handles it, so the routine ends normally.
    auto child = [&]() -> Routine { co_await NextFrame{}; throw std::runtime_error("x"); };
    auto parent = [&]() -> Routine {
        try {
            co_await child();
        } catch (const std::runtime_error&) {
            caught = true;
        }
    };
    host->StartRoutine(parent());
    world.Step(0.01f);
    EXPECT_TRUE(caught);
}

TEST_F(RoutineTest, FixedUpdateWaitResumesAfterAFixedStep) {
    world.time().fixedDeltaTime = 0.02f;
    int resumed = 0;
    // Each resume begins a new wait at once, and that wait may end in the same frame because
    // fixed-step waits have no frame test.
    auto r = [&]() -> Routine { while (true) { co_await WaitForFixedUpdate{}; ++resumed; } };
    host->StartRoutine(r());
    world.Step(0.01f);
    EXPECT_EQ(resumed, 0);
    world.Step(0.05f);  // 0.06 s accumulated: three steps
    EXPECT_EQ(resumed, 3);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {
// g++ 12 destroys a capturing closure twice when it is a temporary inside co_await in a
// loop; binding the wait to a local first, as routine.h says, keeps captures intact.
TEST_F(RoutineTest, WaitUntilBoundToALocalKeepsOwningCapturesInALoop) {
    auto counter = std::make_shared<int>(0);
    int rounds = 0;
    // Takes counter by reference, so the closure itself adds nothing to the use count checked at
    // the end.
    auto r = [&]() -> Routine {
        for (int i = 0; i < 3; ++i) {
            auto p = counter;
            // The lambda owns a share of the counter, and the promise holds another through its
            // own copy of the predicate.
            WaitUntil wait{[p] { return *p > 0; }};
            co_await wait;
            *counter = 0;
            ++rounds;
        }
    };
    host->StartRoutine(r());
    for (int i = 0; i < 3; ++i) {
        *counter = 1;
        // The first frame sees 1, resets it to 0 and counts a round; the second finds 0 and waits.
        // Each pass therefore adds exactly one round.
        world.StepFrames(2, 0.01f);
    }
    EXPECT_EQ(rounds, 3);
    // The finished routine's frame is destroyed with every copy in it. A leaked copy would leave
    // the count above 1, and an extra release would take it below.
    EXPECT_EQ(counter.use_count(), 1);
}
}  // namespace
}  // namespace engine
