#pragma once
// The app clock: seconds the game has been running (game time, so a paused game does not
// count), summed over all runs since install. A one-second loop fires and counts down the
// registered TimeTasks and saves the clock together with the current wall-clock time, so
// the time spent away is known at the next start even after the process was killed.
// Analytics stamp every event with the clock.
//
//   TimeManager::Instance()->AddTimeTask(refreshTask);
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "foundation/scene_singleton.h"
#include "foundation/time_task.h"

class TimeManager : public SceneSingleton<TimeManager> {
public:
    static constexpr const char* TIME_PREF = "time_manager_time";
    static constexpr const char* QUIT_TIME_PREF = "time_manager_quit_time";

    // After every pass of the one-second loop while the clock runs, with the clock.
    inline static engine::Event<double> OnTimeUpdateSecond;

    // Continues the clock from its saved whole seconds, starts it and the one-second loop.
    // Once: later calls change nothing.
    void Initialize();

    // The task fires once the clock has gone period seconds on from now, and is told its
    // seconds left at once. Adding a registered task again restarts its countdown.
    void AddTimeTask(const TimeTaskPtr& task);
    void RemoveTimeTask(const TimeTaskPtr& task);
    bool IsRegistered(const TimeTaskPtr& task) const;

    double GetTotalSeconds() const { return _timeInSeconds; }
    double GetAppLifeTime() const { return _timeInSeconds; }
    // Whole seconds from the last quit before this run to now; 0 with no saved quit, negative
    // when the device clock was set back.
    int GetOfflineDuration() const;
    void StopTimer();
    bool isRunning() const { return _isRunning; }

    // The saved form of a local date and time: "MM/dd/yyyy HH:mm:ss".
    static std::string FormatQuitTime(engine::Clock::TimePoint local);
    // Also takes single-digit fields and a missing seconds part; nothing when unreadable.
    // Whole seconds: any year of the text fits, far outside the wall clock's own range.
    static std::optional<std::chrono::sys_seconds> ParseQuitTime(const std::string& text);

protected:
    // Game time: a paused game does not advance the clock.
    void Update() override;
    void OnApplicationQuit() override;

private:
    struct Registration {
        TimeTaskPtr task;
        uint64_t id;
    };

    engine::Routine SecondLoop();
    // One pass; nothing a callback throws gets out, so the loop never stops.
    void Tick();
    void UpdateTasks();
    void SaveClock();
    bool IsRegistered(uint64_t id) const;
    void Unregister(uint64_t id);

    double _timeInSeconds = 0;
    bool _isRunning = false;
    bool _isIniailzied = false;
    std::vector<Registration> _timeTaskList;
    uint64_t _nextRegistration = 1;
    // The quit time saved by the previous run, read before this run's first save.
    std::string _quitTimeAtStart;
};
