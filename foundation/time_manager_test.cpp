/*
 * Runs a real TimeManager inside a test world and checks firing times, countdown reports, ticks
 * and saved values. Start() puts a saved clock in the prefs, creates the component and initializes
 * it; Run() then steps frames while moving the wall clock with them. Tasks made by Task() write
 * what they hear into a Recorder, which the expectations compare with exact lists. The tests that
 * simulate a new run leave the prefs in place and call Start() without a value. The last two tests
 * need no world: they check only the text form of the quit time.
 */
#include "foundation/time_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/prefs_store.h"
#include "foundation/sdk/sdk_test_fixture.h"

namespace {

using namespace std::chrono;

// What one task was told: its seconds left, and the clock at each firing.
struct Recorder {
    std::vector<int> updates;
    std::vector<double> fired;
};

// Holds the manager under test in clock, which Start() replaces for each new run, and a
// subscription to the static tick event. Task callbacks read clock at the moment they fire, so
// they use whichever manager is current.
class TimeManagerTest : public SdkTest {
protected:
    void TearDown() override {
        // The event is static and outlives the fixture, while the handler captures this. Dropping
        // the subscription first keeps later tests from calling into a destroyed fixture.
        ticks.Reset();
        SdkTest::TearDown();
    }

    // A new run whose clock was saved at `saved` seconds.
    TimeManager* Start(int saved) {
        // Written before the manager exists, because Initialize() takes the clock from this value.
        engine::PrefsStore::Instance().SetInt(TimeManager::TIME_PREF, saved);
        return Start();
    }
    TimeManager* Start() {
        // Some tests start several managers in a row, so the static instance is cleared before the
        // next one is made.
        TimeManager::ResetInstanceField();
        clock = world->CreateGameObject("TimeManager")->AddComponent<TimeManager>();
        clock->Initialize();
        return clock;
    }
    // Frames of 0.25 s, exact in binary, so passes land on whole seconds of the clock.
    // The wall clock moves with the game.
    void Run(double seconds) {
        // Four frames a second; the 0.5 rounds to the nearest frame. Run(2.75) gives 11.5, cut to
        // 11 frames.
        const int frames = static_cast<int>(seconds * 4 + 0.5);
        for (int i = 0; i < frames; ++i) {
            // Moved before the step, so a save made during the frame sees the new time. It moves
            // 250 ms whatever the time scale, so a paused game still ages on the wall clock.
            nowMs += 250;
            world->Step(0.25f);
        }
    }
    // The callbacks hold r by reference, so the Recorder has to outlive the last pass that visits
    // the task.
    TimeTaskPtr Task(Recorder& r, int period, int cooldown, bool repeating) {
        return std::make_shared<TimeTask>(
            period, cooldown, repeating, [&r](int left) { r.updates.push_back(left); },
            [this, &r] { r.fired.push_back(clock->GetTotalSeconds()); });
    }
    void RecordTicks() {
        ticks = TimeManager::OnTimeUpdateSecond.Subscribe([this](double t) { tickValues.push_back(t); });
    }

    TimeManager* clock = nullptr;
    std::vector<double> tickValues;
    engine::EventToken ticks;
};

// Passes fall on whole seconds, so a fractional trigger time waits for the next one: added at
// 100.5 with period 5, the task is due at 105.5 and fires at 106. A repeating task moves on from
// its due time and not from the pass that fired it: added at 100.25 with period 2 and cooldown 1,
// it is due at 102.25, 105.25 and 108.25, and fires at 103, 106 and 109.
TEST_F(TimeManagerTest, TasksFireAtTheFirstPassAtOrAfterTheirTime) {
    struct Case {
        const char* name;
        double addAfter;  // seconds after the start at clock 100
        int period, cooldown;
        bool repeating;
        double run;  // seconds run after adding
        std::vector<double> fired;
        // Left empty for the long runs, where only the firing times are compared.
        std::optional<std::vector<int>> updates;  // the report at add, then one per pass
    };
    const Case cases[] = {
        {"one-shot added at a fractional time", 0.5, 5, 0, false, 10, {106}, {{5, 4, 3, 2, 1, 0, 0}}},
        {"one-shot added on a whole second", 0, 5, 0, false, 10, {105}, {{5, 4, 3, 2, 1, 0}}},
        {"zero period fires at the next pass", 0.75, 0, 0, false, 3, {101}, {{0, 0}}},
        {"repeating at a fractional time", 0.25, 2, 1, true, 10, {103, 106, 109},
         {{2, 1, 0, 2, 1, 0, 2, 1, 0, 2, 1}}},
        {"repeating every 60", 0, 60, 0, true, 200, {160, 220, 280}, std::nullopt},
        {"repeating with a cooldown of 30", 0, 60, 30, true, 320, {160, 250, 340}, std::nullopt},
    };
    for (const Case& c : cases) {
        Start(100);
        Run(c.addAfter);
        Recorder r;
        TimeTaskPtr task = Task(r, c.period, c.cooldown, c.repeating);
        clock->AddTimeTask(task);
        // The fraction of the adding time is kept in triggerTime; only the reported seconds are
        // whole.
        EXPECT_DOUBLE_EQ(task->triggerTime, 100 + c.addAfter + c.period) << c.name;
        Run(c.run);
        EXPECT_EQ(r.fired, c.fired) << c.name;
        if (c.updates) {
            EXPECT_EQ(r.updates, *c.updates) << c.name;
        }
        EXPECT_EQ(clock->IsRegistered(task), c.repeating) << c.name << ": a fired one-shot is gone";
        // Ends this manager while r, which the task's callbacks refer to, is still alive. The
        // zero-length step lets the world process the removal without advancing time.
        world->Destroy(&clock->gameObject());
        world->Step(0.f);
    }
}

// Three frames bring the clock to 102, 104 and 106. The due time goes from 101 to 102, 103 and
// 104, one period per firing, so missed intervals are not made up within one pass. After the first
// report of 1 each pass reports 0, because the next due time is never ahead of the clock.
TEST_F(TimeManagerTest, ALatePassFiresOnceAndMovesOnOneInterval) {
    Start(100);
    Recorder r;
    TimeTaskPtr task = Task(r, 1, 0, true);
    clock->AddTimeTask(task);
    world->time().timeScale = 8.f;  // 2 s of game time per frame, one pass per frame
    Run(0.75);
    EXPECT_EQ(r.fired, (std::vector<double>{102, 104, 106}));
    EXPECT_DOUBLE_EQ(task->triggerTime, 104) << "still behind: one interval per pass";
    EXPECT_EQ(r.updates, (std::vector<int>{1, 0, 0, 0}));
}

TEST_F(TimeManagerTest, DueTasksFireFromTheLastRegisteredToTheFirst) {
    Start(100);
    std::vector<std::string> order;
    for (const char* name : {"first", "second", "third"}) {
        // name is captured by value because the loop variable is gone by the time the task fires.
        // The null update callback also shows that a task may go without one.
        clock->AddTimeTask(std::make_shared<TimeTask>(1, 0, false, nullptr, [&order, name] { order.push_back(name); }));
    }
    Run(1);
    EXPECT_EQ(order, (std::vector<std::string>{"third", "second", "first"}));
}

// lateTask is registered second and so visited first. Both are due at 101, and the removal must
// take effect within that same pass.
TEST_F(TimeManagerTest, ATriggerMayRemoveATaskNotYetVisited) {
    Start(100);
    Recorder early, late;
    TimeTaskPtr earlyTask = Task(early, 1, 0, false);
    clock->AddTimeTask(earlyTask);
    TimeTaskPtr lateTask = Task(late, 1, 0, false);
    // Replaces the recording trigger made by Task(), so late.fired stays empty and late.updates is
    // what shows the visit.
    lateTask->onTrigger = [&] { clock->RemoveTimeTask(earlyTask); };
    clock->AddTimeTask(lateTask);
    Run(3);
    EXPECT_TRUE(early.fired.empty());
    EXPECT_EQ(early.updates, std::vector<int>{1}) << "nothing after its removal";
    EXPECT_EQ(late.updates, (std::vector<int>{1, 0}));
    EXPECT_FALSE(clock->IsRegistered(earlyTask));
    EXPECT_FALSE(clock->IsRegistered(lateTask));
}

// The reports are 2 at the add, 1 at 101 and 2 at 102. The last one shows that the due time had
// already moved to 104 when the pass reported, even though the trigger had removed the task.
TEST_F(TimeManagerTest, ARepeatingTriggerMayRemoveItself) {
    Start(100);
    Recorder r;
    TimeTaskPtr task = Task(r, 2, 0, true);
    // The lambda captures task by reference. A copy of the shared_ptr stored inside the task's own
    // callback would be a cycle that keeps the task alive forever.
    task->onTrigger = [&] {
        r.fired.push_back(clock->GetTotalSeconds());
        clock->RemoveTimeTask(task);
    };
    clock->AddTimeTask(task);
    Run(6);
    EXPECT_EQ(r.fired, std::vector<double>{102});
    EXPECT_EQ(r.updates, (std::vector<int>{2, 1, 2})) << "the pass that removed it still reports";
    EXPECT_FALSE(clock->IsRegistered(task));
}

// The first task fires at 101 and adds one with period 0, due at 101 as well. It reports its 0
// seconds at once but fires at 102, so a trigger that adds tasks cannot keep a single pass going.
TEST_F(TimeManagerTest, ATaskAddedByATriggerWaitsForTheNextPass) {
    Start(100);
    Recorder added;
    TimeTaskPtr addedTask = Task(added, 0, 0, false);
    clock->AddTimeTask(std::make_shared<TimeTask>(1, 0, false, nullptr, [&] { clock->AddTimeTask(addedTask); }));
    Run(1);
    EXPECT_TRUE(added.fired.empty()) << "due at once, but not visited in the pass that added it";
    EXPECT_EQ(added.updates, std::vector<int>{0});
    Run(1);
    EXPECT_EQ(added.fired, std::vector<double>{102});
}

// Period 3 and cooldown 5 tell the two schedules apart: after firing at 103, the repeating task's
// own schedule would lead to 111, while a new registration is due at 106.
TEST_F(TimeManagerTest, ATriggerMayAddItsOwnTaskAgain) {
    struct Case {
        bool repeating;
        std::vector<double> fired;
    };
    // Re-added: a new countdown from the firing, whatever the task's own schedule.
    const Case cases[] = {{false, {103, 106, 109}}, {true, {103, 106, 109}}};
    for (const Case& c : cases) {
        Start(100);
        Recorder r;
        TimeTaskPtr task = Task(r, 3, 5, c.repeating);
        task->onTrigger = [&] {
            r.fired.push_back(clock->GetTotalSeconds());
            clock->AddTimeTask(task);
        };
        clock->AddTimeTask(task);
        Run(10);
        EXPECT_EQ(r.fired, c.fired) << (c.repeating ? "repeating" : "one-shot");
        // For the one-shot this shows that finishing the old registration does not take away the
        // one its trigger has just made.
        EXPECT_TRUE(clock->IsRegistered(task));
        world->Destroy(&clock->gameObject());
        world->Step(0.f);
    }
}

// The broken task is registered last and therefore visited first, so both other tasks are reached
// only if the pass survives the exception. The tick at 101 and the saved 103 show that the event
// and the save still follow.
TEST_F(TimeManagerTest, AThrowingTriggerDoesNotStopTheLoop) {
    Start(100);
    Recorder steady, other;
    TimeTaskPtr steadyTask = Task(steady, 1, 0, true);
    clock->AddTimeTask(steadyTask);
    TimeTaskPtr otherTask = Task(other, 1, 0, false);
    clock->AddTimeTask(otherTask);
    int thrown = 0;
    TimeTaskPtr broken = std::make_shared<TimeTask>(1, 0, false, nullptr, [&] {
        ++thrown;
        throw std::runtime_error("shop refresh failed");
    });
    clock->AddTimeTask(broken);
    RecordTicks();

    Run(3);
    EXPECT_EQ(thrown, 1);
    EXPECT_FALSE(clock->IsRegistered(broken)) << "a one-shot that threw is done";
    EXPECT_EQ(other.fired, std::vector<double>{101}) << "visited after the throw, same pass";
    EXPECT_EQ(steady.fired, (std::vector<double>{101, 102, 103}));
    EXPECT_EQ(tickValues, (std::vector<double>{101, 102, 103}));
    EXPECT_EQ(engine::PrefsStore::Instance().GetInt(TimeManager::TIME_PREF), 103);
    EXPECT_TRUE(AnyLogContains("shop refresh failed"));
}

TEST_F(TimeManagerTest, AThrowingUpdateIsLoggedAndThePassGoesOn) {
    Start(100);
    Recorder r;
    clock->AddTimeTask(Task(r, 2, 0, false));
    bool firedBroken = false;
    // The add reports 1 second left, which does not throw; the exception comes from the report of
    // 0 in the pass at 101, after the trigger has run.
    auto broken = std::make_shared<TimeTask>(
        1, 0, false, [](int left) { if (left == 0) throw std::runtime_error("label gone"); },
        [&] { firedBroken = true; });
    clock->AddTimeTask(broken);
    Run(2);
    EXPECT_TRUE(firedBroken);
    EXPECT_EQ(r.fired, std::vector<double>{102});
    EXPECT_TRUE(AnyLogContains("label gone"));
}

TEST_F(TimeManagerTest, RemovingOrAddingNothingIsHarmless) {
    Start(100);
    Recorder r;
    // Never added. With a period of 1 it would have fired during the two seconds below had removal
    // registered it by mistake.
    TimeTaskPtr never = Task(r, 1, 0, false);
    clock->RemoveTimeTask(never);
    clock->AddTimeTask(nullptr);
    clock->RemoveTimeTask(nullptr);
    Run(2);
    EXPECT_FALSE(clock->IsRegistered(never));
    EXPECT_TRUE(r.updates.empty());
}

TEST_F(TimeManagerTest, TheClockCountsGameTimeAndTicksEverySecond) {
    // Subscribed before the manager exists, which the static event allows, so the ticks raised
    // inside Initialize() are heard too.
    RecordTicks();
    Start(100);
    EXPECT_EQ(tickValues, (std::vector<double>{100, 100})) << "the first pass, then the start itself";
    EXPECT_TRUE(Logged("[Warning] Time started"));
    Run(2.5);
    EXPECT_DOUBLE_EQ(clock->GetTotalSeconds(), 102.5);
    EXPECT_DOUBLE_EQ(clock->GetAppLifeTime(), 102.5);
    EXPECT_EQ(tickValues, (std::vector<double>{100, 100, 101, 102}));

    // Twelve frames still run here, but each adds zero game time, so neither the clock nor the
    // one-second loop moves on.
    world->time().timeScale = 0.f;  // paused
    Run(3);
    EXPECT_DOUBLE_EQ(clock->GetTotalSeconds(), 102.5);
    world->time().timeScale = 1.f;

    // A second loop would add ticks of its own to tickValues, and loading the saved 102 again
    // would drop the half second already counted.
    clock->Initialize();  // a second start changes nothing
    Run(1.5);
    EXPECT_EQ(tickValues, (std::vector<double>{100, 100, 101, 102, 103, 104}));
}

// Stopping freezes the clock at 101 but not the loop, which goes on visiting tasks: with the due
// time at 105, each of the three later passes reports 4 again.
TEST_F(TimeManagerTest, AStoppedClockStandsStillAndStopsTicking) {
    Start(100);
    Recorder r;
    clock->AddTimeTask(Task(r, 5, 0, false));
    Run(1);
    // Subscribed only now, so the list stays empty unless StopTimer() itself or a later pass
    // raises the event.
    RecordTicks();
    clock->StopTimer();
    EXPECT_TRUE(Logged("[Warning] Time stopped"));
    EXPECT_FALSE(clock->isRunning());
    Run(3);
    EXPECT_DOUBLE_EQ(clock->GetTotalSeconds(), 101);
    EXPECT_TRUE(tickValues.empty());
    EXPECT_EQ(r.updates, (std::vector<int>{5, 4, 4, 4, 4})) << "tasks still hear every second";
}

TEST_F(TimeManagerTest, TheClockResumesFromTheSavedWholeSeconds) {
    Start(100);
    Run(2.75);
    EXPECT_EQ(engine::PrefsStore::Instance().GetInt(TimeManager::TIME_PREF), 102);
    Restart();
    // The form without an argument, which leaves the saved 102 in the prefs instead of overwriting
    // it.
    Start();
    EXPECT_DOUBLE_EQ(clock->GetTotalSeconds(), 102) << "fractions are lost";
}

// The difference is cut toward zero: from 22:11:50 it is 90.123 s and gives 90, and from 22:13:25
// it is -4.877 s and gives -4, not -5. The distance from 1900 is more seconds than an int holds
// and stops at INT_MAX. Texts that cannot be read count as no saved quit but are logged.
TEST_F(TimeManagerTest, OfflineDurationIsMeasuredFromTheSavedQuitTime) {
    // Now is 11/14/2023 22:13:20.123 local time.
    struct Case {
        std::optional<std::string> saved;
        int seconds;
        bool logsError;
    };
    const Case cases[] = {
        {std::nullopt, 0, false},
        {"11/14/2023 22:13:20", 0, false},
        {"11/14/2023 22:11:50", 90, false},
        {"11/13/2023 22:13:20", 86400, false},
        {"11/14/2023 22:13", 20, false},
        {"1/2/2023 3:04:05", 27371355, false},
        {"11/14/2023 22:13:25", -4, false},  // the device clock was set back
        {"01/01/1900 00:00:00", INT_MAX, false},
        {"yesterday", 0, true},
        {"13/01/2023 10:00:00", 0, true},
        {"02/30/2023 10:00:00", 0, true},
        {"2023-11-14 22:13:20", 0, true},
    };
    for (const Case& c : cases) {
        const std::string name = c.saved.value_or("(none)");
        // Removes the quit time that the previous case's manager saved, so that the case without a
        // text really finds none.
        ClearPrefs();
        if (c.saved) engine::PrefsStore::Instance().SetString(TimeManager::QUIT_TIME_PREF, *c.saved);
        logs.clear();
        TimeManager::ResetInstanceField();
        // Built by hand because Start() would initialize at once, and the first question has to
        // come before that.
        auto* fresh = world->CreateGameObject("TimeManager")->AddComponent<TimeManager>();
        EXPECT_EQ(fresh->GetOfflineDuration(), c.seconds) << name << " before the start";
        fresh->Initialize();
        // Initializing already saves a new quit time over the old one. The same answer here shows
        // that the old text was read before being replaced.
        EXPECT_EQ(fresh->GetOfflineDuration(), c.seconds) << name << " after the first save";
        EXPECT_EQ(AnyLogContains("Quit time cannot be read: " + name), c.logsError) << name;
        world->Destroy(&fresh->gameObject());
        world->Step(0.f);
    }
}

// One second after the start it is 22:13:21.123 on 11/14 without an offset; three hours more make
// it 01:13:21 on the next day, the text saved at the quit.
TEST_F(TimeManagerTest, TheTimeAwayCountsFromTheQuitInLocalTime) {
    engine::Clock::SetLocalOffset(hours(3));
    Start(100);
    Run(1);
    Restart();
    EXPECT_EQ(engine::PrefsStore::Instance().GetString(TimeManager::QUIT_TIME_PREF), "11/15/2023 01:13:21");
    nowMs += 600 * 1000;
    Start();
    EXPECT_EQ(clock->GetOfflineDuration(), 600);
    Run(5);
    EXPECT_EQ(clock->GetOfflineDuration(), 605) << "still measured from the last quit";
}

// The last pass saved clock 110 and wall time 22:13:30. The process ends half a second later, so
// 300.6 s lie between that save and the new start, reported as 300, and the unsaved half second of
// the clock is lost.
TEST_F(TimeManagerTest, TheTimeAwayIsKnownAfterTheProcessWasKilled) {
    Start(100);
    Run(10.5);  // the last save was at 10 s
    // clock points to a destroyed component from here until Start() sets it again.
    world.reset();  // killed: no quit
    world = std::make_unique<engine::World>();
    nowMs += 300 * 1000;
    Start();
    EXPECT_DOUBLE_EQ(clock->GetTotalSeconds(), 110);
    EXPECT_EQ(clock->GetOfflineDuration(), 300);
}

// Fractions of a second are dropped, not rounded: 23:59:59.999 on the last day of 1999 must not
// turn into the year 2000. That is why the parsed value is compared with the floor of the input.
TEST(QuitTimeTextTest, WritesTheInvariantGeneralFormAndReadsItBack) {
    struct Case {
        engine::Clock::TimePoint local;
        const char* text;
    };
    const Case cases[] = {
        {sys_days{2023y / 1 / 2} + 3h + 4min + 5s, "01/02/2023 03:04:05"},
        {sys_days{1999y / 12 / 31} + 23h + 59min + 59s + 999ms, "12/31/1999 23:59:59"},
        {sys_days{2024y / 2 / 29}, "02/29/2024 00:00:00"},
        {sys_days{2023y / 11 / 14} + 22h + 13min + 20s, "11/14/2023 22:13:20"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeManager::FormatQuitTime(c.local), c.text);
        const auto back = TimeManager::ParseQuitTime(c.text);
        // ASSERT leaves the test here, since the next line would read an empty optional.
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(*back, floor<seconds>(c.local)) << c.text;
    }
}

// The texts include fields just out of range (hour 24, minute or second 60, month 00, year 0000),
// missing or surplus parts, and a wrong separator. Only the seconds may be absent.
TEST(QuitTimeTextTest, RefusesWhatIsNotADateAndTime) {
    for (const char* text : {"", "11/14/2023", "11/14/2023 22", "11/14/2023 24:00:00", "11/14/2023 10:60:00",
                             "11/14/2023 10:00:60", "11/14/2023 10:00:00 PM", "11/14/2023T10:00:00", "00/14/2023 10:00:00",
                             "11/14/0000 10:00:00", "11/14/2023 10:00:00:00", "111/14/2023 10:00:00"})
        EXPECT_FALSE(TimeManager::ParseQuitTime(text).has_value()) << text;
}

}  // namespace
