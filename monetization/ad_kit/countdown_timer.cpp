/*
 * Counts down whole seconds behind a lock flag, on a periodic timer that a factory supplies.
 * StartThreadTimer ticks from a thread of its own, while FrameTimerSource ticks inside Pump on the
 * caller's thread. In both, a tick that returns false ends its timer, and CountdownTimer::Tick
 * uses that to finish.
 */
#include "monetization/ad_kit/countdown_timer.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

class ThreadTimer : public IPeriodicTimer {
public:
    ThreadTimer(std::chrono::milliseconds period, std::function<bool()> tick)
        : _thread([this, period, tick = std::move(tick)] { Run(period, tick); }) {}
    ~ThreadTimer() override { Stop(); }
    void Stop() override {
        {
            std::lock_guard lk(_mu);
            _stop = true;
        }
        _cv.notify_all();
        // A tick may stop its own timer, and a thread cannot join itself. From another thread, the
        // join means no tick is running once Stop returns.
        if (_thread.joinable() && _thread.get_id() != std::this_thread::get_id()) _thread.join();
    }

private:
    void Run(std::chrono::milliseconds period, const std::function<bool()>& tick) {
        auto next = std::chrono::steady_clock::now() + period;
        std::unique_lock lk(_mu);
        while (!_stop) {
            if (_cv.wait_until(lk, next, [this] { return _stop; })) break;
            // Released during the tick, because Stop takes the same mutex and could be called from
            // inside it.
            lk.unlock();
            const bool again = tick();
            lk.lock();
            if (!again) break;
            // Advances from the planned time, not from now, so slow ticks cause no lasting drift.
            next += period;
        }
    }

    std::mutex _mu;
    std::condition_variable _cv;
    bool _stop = false;
    std::thread _thread;  // last: it starts once the rest is built
};

}  // namespace

std::unique_ptr<IPeriodicTimer> StartThreadTimer(std::chrono::milliseconds period, std::function<bool()> tick) {
    return std::make_unique<ThreadTimer>(period, std::move(tick));
}

struct FrameTimerSource::Entry {
    double period = 1;
    double due = 0;
    std::function<bool()> tick;
    bool live = true;
};

class FrameTimerSource::Handle : public IPeriodicTimer {
public:
    explicit Handle(std::shared_ptr<Entry> entry) : _entry(std::move(entry)) {}
    ~Handle() override { Stop(); }
    // Only marks the entry, so stopping during a Pump leaves the list intact; a later sweep
    // removes it.
    void Stop() override { _entry->live = false; }

private:
    std::shared_ptr<Entry> _entry;
};

FrameTimerSource::FrameTimerSource() : _entries(std::make_shared<std::vector<std::shared_ptr<Entry>>>()) {}
FrameTimerSource::~FrameTimerSource() = default;

PeriodicTimerFactory FrameTimerSource::Factory() {
    std::weak_ptr<std::vector<std::shared_ptr<Entry>>> entries = _entries;
    return [entries, this](std::chrono::milliseconds period, std::function<bool()> tick) -> std::unique_ptr<IPeriodicTimer> {
        auto entry = std::make_shared<Entry>();
        entry->period = double(period.count()) / 1000.0;
        // Counted from the last Pump's time, since the source reads no clock itself.
        entry->due = _now + entry->period;
        entry->tick = std::move(tick);
        if (auto list = entries.lock()) list->push_back(entry);
        return std::make_unique<Handle>(entry);
    };
}

void FrameTimerSource::Pump(double nowSeconds) {
    _now = nowSeconds;
    // Ticks never add timers, so the list can be walked in place (no copy a frame).
    bool ended = false;
    for (size_t i = 0; i < _entries->size(); ++i) {
        // The small tolerance lets a tick through when summed frame times land just short of due.
        // After a long gap the missed ticks come one a pump: with period 1 and due 1, pumping at
        // 3.5 ticks once and leaves due at 2.
        Entry& e = *(*_entries)[i];
        // One tick a pump at most, as a timer thread would tick once a period.
        if (!e.live || nowSeconds + 1e-9 < e.due) {
            ended |= !e.live;
            continue;
        }
        e.due += e.period;
        if (!e.tick()) e.live = false;
        ended |= !e.live;
    }
    if (ended) std::erase_if(*_entries, [](const std::shared_ptr<Entry>& e) { return !e->live; });
}

void CountdownTimer::Start(int remaining, const PeriodicTimerFactory& factory) {
    // Ends the previous timer first, so it cannot take seconds off the new count.
    Stop();
    _remaining = remaining;
    if (remaining <= 0) {
        _locked = false;
        return;
    }
    _locked = true;
    _running = true;
    _timer = factory(std::chrono::milliseconds(1000), [this] { return Tick(); });
}

// Unlocks on the tick after the count reaches zero: Start(3) goes to 2, 1, 0, and the fourth tick
// clears the lock.
bool CountdownTimer::Tick() {
    if (!_running) return false;
    if (_remaining.load() <= 0) {
        _running = false;
        _locked = false;
        return false;
    }
    --_remaining;
    _locked = true;
    return true;
}

// Leaves the lock and the remaining count as they were; stopping early does not unlock.
void CountdownTimer::Stop() {
    _running = false;
    if (_timer) {
        _timer->Stop();
        _timer.reset();
    }
}
