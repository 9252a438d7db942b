/*
 * Keeps a play-time clock in seconds and runs countdown tasks against it. Update advances the
 * clock each frame, while a coroutine started by Initialize wakes about once a second to run due
 * tasks, raise the update event and save. The wall-clock time is saved along with it, and
 * GetOfflineDuration measures the time away from that stamp.
 */
#include "foundation/time_manager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <limits>

#include "engine/log.h"
#include "engine/time.h"
#include "foundation/vesk_pref_adapter.h"

namespace {

// Contains a throwing callback, so that the other tasks of the pass still run and the exception
// does not end the coroutine.
template <class F>
void Guarded(const F& call) {
    try {
        call();
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    } catch (...) {
        engine::Log::Error("unknown exception in a time task");
    }
}

// Reads 1 to maxDigits digits at text[pos]; false when there is none.
bool ReadNumber(const std::string& text, size_t& pos, int maxDigits, int& out) {
    int digits = 0;
    out = 0;
    // Stops after maxDigits even if more digits follow: "123/" with a limit of 2 gives 12 and
    // leaves pos on the 3, where the check for the slash then fails.
    while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        out = out * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits > 0;
}

// Steps over c only when it is there; pos stays put on false.
bool Expect(const std::string& text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

void TimeManager::Initialize() {
    // A second run would start another SecondLoop beside the first.
    if (_isIniailzied) return;
    _isIniailzied = true;
    // Must be read before the loop starts, as its first tick overwrites the preference with the
    // present time and the time away would be lost.
    _quitTimeAtStart = VeskPrefAdapter::HasKey(QUIT_TIME_PREF) ? VeskPrefAdapter::GetString(QUIT_TIME_PREF, "") : "";
    _timeInSeconds = VeskPrefAdapter::GetInt(TIME_PREF, 0);
    _isRunning = true;
    engine::Log::Info("[Warning] Time started");
    StartRoutine(SecondLoop());
    OnTimeUpdateSecond.Invoke(_timeInSeconds);
}

void TimeManager::Update() {
    if (_isRunning) _timeInSeconds += engine::Time::deltaTime();
}

void TimeManager::OnApplicationQuit() {
    VeskPrefAdapter::SetString(QUIT_TIME_PREF, FormatQuitTime(engine::Clock::Now()));
}

void TimeManager::StopTimer() {
    // Stops the clock and the update event only; SecondLoop goes on ticking and saving.
    _isRunning = false;
    engine::Log::Info("[Warning] Time stopped");
}

void TimeManager::AddTimeTask(const TimeTaskPtr& task) {
    if (!task) return;
    // Adding a registered task again restarts its countdown instead of listing it twice.
    RemoveTimeTask(task);
    // With the clock at 100 and a period of 30, the task is due at 130.
    task->triggerTime = _timeInSeconds + task->period;
    // The new id lets a running pass tell this registration from an earlier one of the same task.
    _timeTaskList.push_back({task, _nextRegistration++});
    if (task->onUpdate) Guarded([&] { task->onUpdate(task->SecondsLeft(_timeInSeconds)); });
}

void TimeManager::RemoveTimeTask(const TimeTaskPtr& task) {
    std::erase_if(_timeTaskList, [&](const Registration& r) { return r.task == task; });
}

bool TimeManager::IsRegistered(const TimeTaskPtr& task) const {
    return task && std::any_of(_timeTaskList.begin(), _timeTaskList.end(),
                               [&](const Registration& r) { return r.task == task; });
}

bool TimeManager::IsRegistered(uint64_t id) const {
    return std::any_of(_timeTaskList.begin(), _timeTaskList.end(), [&](const Registration& r) { return r.id == id; });
}

void TimeManager::Unregister(uint64_t id) {
    std::erase_if(_timeTaskList, [&](const Registration& r) { return r.id == id; });
}

engine::Routine TimeManager::SecondLoop() {
    while (true) {
        Tick();
        co_await engine::WaitForSeconds{1.f};
    }
}

void TimeManager::Tick() {
    // Guarded apart from the save, so a failure among the tasks does not cost the saved clock.
    Guarded([&] { UpdateTasks(); });
    Guarded([&] { SaveClock(); });
}

void TimeManager::UpdateTasks() {
    const double now = _timeInSeconds;
    // Callbacks may add and remove tasks: walk a copy. Tasks added meanwhile wait for the
    // next pass; tasks removed meanwhile are skipped.
    const std::vector<Registration> pass = _timeTaskList;
    // Runs from the newest registration to the oldest.
    for (auto it = pass.rbegin(); it != pass.rend(); ++it) {
        if (!IsRegistered(it->id)) continue;
        TimeTask& task = *it->task;
        if (now >= task.triggerTime) {
            if (task.onTrigger) Guarded([&] { task.onTrigger(); });
            // A trigger that re-added its own task has set a new countdown: keep it.
            const bool readded = !IsRegistered(it->id) && IsRegistered(it->task);
            // Removal goes by id, so a one-shot task that re-added itself keeps its new
            // registration. A repeating task counts from its due time, not from now, so late ticks
            // do not add up: due at 130 with period 30 and cooldown 5, it is next due at 165 even
            // when it fired at 130.8.
            if (!task.isRepeating)
                Unregister(it->id);
            else if (!readded)
                task.triggerTime += task.period + task.cooldown;
        }
        // Also runs right after a trigger, even for a one-shot task that has just been
        // unregistered.
        if (task.onUpdate) Guarded([&] { task.onUpdate(task.SecondsLeft(now)); });
    }
    if (_isRunning) OnTimeUpdateSecond.Invoke(now);
}

void TimeManager::SaveClock() {
    // Converting a double outside the range of int is undefined, hence the clamp. The fraction is
    // dropped: 75.9 is stored as 75, and the next start resumes there.
    const double whole = std::clamp(_timeInSeconds, 0.0, static_cast<double>(std::numeric_limits<int>::max()));
    VeskPrefAdapter::SetInt(TIME_PREF, static_cast<int>(whole));
    // Saved with the clock, not only at quit: a killed process never quits.
    VeskPrefAdapter::SetString(QUIT_TIME_PREF, FormatQuitTime(engine::Clock::Now()));
    VeskPrefAdapter::Save();
}

int TimeManager::GetOfflineDuration() const {
    // After Initialize the preference holds the latest tick, so the copy taken at the start is
    // used; before it, the preference is still the one from the last run.
    const std::string saved =
        _isIniailzied ? _quitTimeAtStart
                      : (VeskPrefAdapter::HasKey(QUIT_TIME_PREF) ? VeskPrefAdapter::GetString(QUIT_TIME_PREF, "") : "");
    if (saved.empty()) return 0;
    const auto quit = ParseQuitTime(saved);
    if (!quit) {
        engine::Log::Error("Quit time cannot be read: " + saved);
        return 0;
    }
    using DoubleSeconds = std::chrono::duration<double>;
    const auto now = std::chrono::time_point_cast<DoubleSeconds>(engine::Clock::Now());
    // Negative when the clock was set back after the save; the clamp below keeps the sign and only
    // guards the conversion to int.
    const double seconds = (now - std::chrono::time_point_cast<DoubleSeconds>(*quit)).count();
    const double limit = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(seconds, -limit, limit));
}

// Month first, with leading zeros: 5 March 2024 at 7:08:09 gives "03/05/2024 07:08:09".
std::string TimeManager::FormatQuitTime(engine::Clock::TimePoint local) {
    using namespace std::chrono;
    // Rounds down even before 1970, where a plain cast would round towards zero and could make the
    // time of day negative.
    const auto secs = floor<seconds>(local);
    const auto day = floor<days>(secs);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{secs - day};
    char text[40];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
    return text;
}

std::optional<std::chrono::sys_seconds> TimeManager::ParseQuitTime(const std::string& text) {
    using namespace std::chrono;
    size_t pos = 0;
    int month = 0, day = 0, yearValue = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text, pos, 2, month) || !Expect(text, pos, '/') || !ReadNumber(text, pos, 2, day) ||
        !Expect(text, pos, '/') || !ReadNumber(text, pos, 4, yearValue) || !Expect(text, pos, ' ') ||
        !ReadNumber(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, minute))
        return std::nullopt;
    // The seconds may be missing: "3/5/2024 7:08" reads as 07:08:00. Text left over after them is
    // refused by the next check.
    if (pos < text.size() && (!Expect(text, pos, ':') || !ReadNumber(text, pos, 2, second))) return std::nullopt;
    if (pos != text.size()) return std::nullopt;
    const year_month_day date{year{yearValue}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // ok() refuses days that do not exist, such as 02/30, but knows nothing of the time of day and
    // accepts the year 0, so those are checked here.
    if (!date.ok() || yearValue < 1 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return sys_days{date} + hours{hour} + minutes{minute} + seconds{second};
}
