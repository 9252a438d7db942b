/*
 * Drives a RoutineManager in a private world, frame by frame, and checks when each kind of
 * callback fires. Call counts show how often a callback ran; a shared log with LateUpdate marks
 * shows in which phase of the frame. The last, parameterised test ends the manager in three ways
 * and expects pending routines to stay silent.
 */
#include "foundation/routine_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"

namespace {

// Marks where LateUpdate falls, to tell routine-phase calls from end-of-frame calls.
struct LateMarker : engine::Component {
    // Must be set before the first step, as LateUpdate uses it without a check.
    std::vector<std::string>* log = nullptr;
    void LateUpdate() override { log->push_back("late"); }
};

class RoutineManagerTest : public ::testing::Test {
protected:
    // Declared first because the two initialisers below build on it.
    engine::World world;
    engine::GameObject* managerObject = world.CreateGameObject("RoutineManager");
    RoutineManager* manager = managerObject->AddComponent<RoutineManager>();
    int calls = 0;
    std::vector<std::string> log;

    RoutineManager::Callback Count() {
        return [this] { ++calls; };
    }
    RoutineManager::Callback Mark(std::string what) {
        // The text is captured by value, since the callback runs after Mark has returned.
        return [this, what] { log.push_back(what); };
    }
    void MarkLateUpdates() { world.CreateGameObject("late")->AddComponent<LateMarker>()->log = &log; }
};

TEST_F(RoutineManagerTest, IsTheSceneSingleton) { EXPECT_EQ(RoutineManager::Instance(), manager); }

TEST_F(RoutineManagerTest, ZeroDelayCallsInTheNextStepNotWithinTheCall) {
    // The f suffix picks the seconds overload; a plain 0 would pick frames and call at once.
    manager->CreateRoutine(Count(), 0.f);
    EXPECT_EQ(calls, 0);
    world.Step(0.1f);
    EXPECT_EQ(calls, 1);
    // Further steps show that the callback fires once and does not repeat.
    world.StepFrames(3, 0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineManagerTest, DelayCountsGameTime) {
    manager->CreateRoutine(Count(), 0.5f);
    // Four steps make about 0.4 s, short of the delay; the fifth reaches it.
    world.StepFrames(4, 0.1f);
    EXPECT_EQ(calls, 0);
    world.Step(0.1f);
    EXPECT_EQ(calls, 1);

    // Each 0.1 s step now adds 0.05 s of game time, so 0.5 s takes ten steps: nine are silent and
    // the tenth calls.
    world.time().timeScale = 0.5f;
    manager->CreateRoutine(Count(), 0.5f);
    world.StepFrames(9, 0.1f);
    EXPECT_EQ(calls, 1) << "half speed needs twice the frames";
    world.Step(0.1f);
    EXPECT_EQ(calls, 2);
}

TEST_F(RoutineManagerTest, TwoFramesCallAfterTheSecondEndOfFrameWait) {
    MarkLateUpdates();
    // The first wait ends after the first "late" and the second after the second, so the call is
    // logged last.
    manager->CreateRoutine(Mark("call"), 2);
    world.Step(0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"late"});
    world.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "late", "call"})) << "at the end of the second frame";
}

TEST_F(RoutineManagerTest, ZeroOrFewerFramesCallWithinTheCall) {
    for (int frame : {0, -3}) {
        calls = 0;
        // The wait loop is not entered for 0 or a negative count, so the routine reaches the
        // callback before CreateRoutine returns.
        manager->CreateRoutine(Count(), frame);
        EXPECT_EQ(calls, 1) << frame;
    }
}

// 0.1 - 6 x (1/60) in float arithmetic leaves about 4e-9 above zero, so the timer stays
// positive for a seventh call: one at once and six more frames.
TEST_F(RoutineManagerTest, RepeatForATenthAt60FpsCallsSevenTimesAsFloatStepsLeaveARemainder) {
    manager->RepeatRoutine(Count(), 0.1f);
    EXPECT_EQ(calls, 1) << "the first call is immediate";
    // Thirty steps go far past the timer's end, so an extra call would show up in the count.
    world.StepFrames(30, 1.f / 60.f);
    EXPECT_EQ(calls, 7);
}

TEST_F(RoutineManagerTest, RepeatWithExactStepsCallsOncePerFrameOfTheTimer) {
    manager->RepeatRoutine(Count(), 0.5f);
    // 0.125 and 0.5 are exact in binary, so the timer lands on 0 without a remainder, unlike the
    // 1/60 steps above.
    world.StepFrames(10, 0.125f);
    EXPECT_EQ(calls, 4) << "0.5, 0.375, 0.25, 0.125; then 0 ends it";
}

TEST_F(RoutineManagerTest, RepeatWithNoTimeNeverCalls) {
    manager->RepeatRoutine(Count(), 0.f);
    // The timer is tested before the first call, so zero and negative values skip even the
    // immediate one.
    manager->RepeatRoutine(Count(), -1.f);
    world.StepFrames(5, 0.1f);
    EXPECT_EQ(calls, 0);
}

TEST_F(RoutineManagerTest, InvokeEndOfFrameResumesInTheRoutinePhaseOfTheFrameCountedFrame) {
    MarkLateUpdates();
    // The same count of 2 as in the CreateRoutine test above, but the call falls before the second
    // "late" instead of after it.
    manager->InvokeEndOfFrame(Mark("call"), 2);
    world.Step(0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"late"});
    world.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "call", "late"})) << "before LateUpdate, not at the frame's end";

    calls = 0;
    manager->InvokeEndOfFrame(Count(), 0);
    EXPECT_EQ(calls, 1) << "no frames to wait: the first step, inside the call";
}

TEST_F(RoutineManagerTest, StartsAGivenRoutineAndReturnsItsHandle) {
    // The pointer is a parameter rather than a capture: a coroutine frame keeps its parameters,
    // while captures stay in the lambda object.
    auto routine = [](int* out) -> engine::Routine {
        co_await engine::NextFrame{};
        ++*out;
    };
    engine::RoutineHandle h = manager->CreateRoutine(routine(&calls));
    ASSERT_TRUE(h);
    // The routine is parked at its first wait here; after the step it has run to its end and the
    // handle no longer counts as running.
    EXPECT_TRUE(world.routines().IsRunning(h));
    world.Step(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(world.routines().IsRunning(h));
}

// Ending the manager's object or component drops every pending routine unheard.
struct Ending {
    const char* name;
    // A plain function pointer, so the lambdas passed in must capture nothing.
    void (*end)(engine::World&, engine::GameObject&, RoutineManager&);
};
class RoutineManagerEndTest : public RoutineManagerTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(RoutineManagerEndTest, EndsAllRoutinesWithoutCallingThem) {
    // One routine of each callback kind is left pending, so every wait type is covered by each
    // ending.
    manager->CreateRoutine(Count(), 0.2f);
    manager->CreateRoutine(Count(), 2);
    manager->RepeatRoutine(Count(), 1.f);
    manager->InvokeEndOfFrame(Count(), 2);
    ASSERT_EQ(calls, 1) << "the repeat's immediate call";
    GetParam().end(world, *managerObject, *manager);
    // Twenty steps make 2 s, longer than the longest pending routine, which lasts 1 s.
    world.StepFrames(20, 0.1f);
    EXPECT_EQ(calls, 1);
    // After DestroyObject the manager is gone and the stored pointers must not be used, so this
    // part runs for the other two endings.
    if (world.FindFirstObjectOfType<RoutineManager>(true)) {
        // Both switches are turned on, which undoes either ending; the one that was not changed is
        // simply set again.
        managerObject->SetActive(true);
        manager->SetEnabled(true);
        world.StepFrames(20, 0.1f);
        EXPECT_EQ(calls, 1) << "coming back does not resume them";
    }
}

// The generator turns each name into part of the test's name, so names must be unique and use
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Endings, RoutineManagerEndTest,
    ::testing::Values(
        Ending{"DestroyObject", [](engine::World& w, engine::GameObject& go, RoutineManager&) { w.Destroy(&go); }},
        Ending{"DeactivateObject", [](engine::World&, engine::GameObject& go, RoutineManager&) { go.SetActive(false); }},
        Ending{"DisableComponent", [](engine::World&, engine::GameObject&, RoutineManager& m) { m.SetEnabled(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
