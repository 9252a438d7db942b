#pragma once
// A one-second countdown that holds a lock until it has run out: the wrapper's first
// interstitial and first banner delays. Ticks may come from a timer thread; the count and
// the lock are atomics, and Stop (or the destructor) ends the timer and waits for a tick in
// flight, so no tick outlives its owner.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

// Calls a function every period until it answers false or the timer is stopped; Stop waits
// for a call in flight.
class IPeriodicTimer {
public:
    virtual ~IPeriodicTimer() = default;
    virtual void Stop() = 0;
};

using PeriodicTimerFactory =
    std::function<std::unique_ptr<IPeriodicTimer>(std::chrono::milliseconds period, std::function<bool()> tick)>;

// A timer thread of its own.
std::unique_ptr<IPeriodicTimer> StartThreadTimer(std::chrono::milliseconds period, std::function<bool()> tick);

// Timers ticked by the frame loop on the main thread (Pump with the real time since
// start-up): deterministic under tests and headless runs.
class FrameTimerSource {
public:
    FrameTimerSource();
    ~FrameTimerSource();
    PeriodicTimerFactory Factory();
    void Pump(double nowSeconds);

private:
    struct Entry;
    class Handle;
    std::shared_ptr<std::vector<std::shared_ptr<Entry>>> _entries;
    double _now = 0;
};

class CountdownTimer {
public:
    CountdownTimer() = default;
    ~CountdownTimer() { Stop(); }
    CountdownTimer(const CountdownTimer&) = delete;
    CountdownTimer& operator=(const CountdownTimer&) = delete;

    // Locks and starts ticking each second when remaining is above 0; otherwise stays
    // unlocked and starts no timer.
    void Start(int remaining, const PeriodicTimerFactory& factory);
    // At 0 or below: stop and unlock (false: no more ticks); otherwise count one down.
    bool Tick();
    void Stop();

    bool locked() const { return _locked.load(); }
    int remaining() const { return _remaining.load(); }
    bool running() const { return _running.load(); }

private:
    std::unique_ptr<IPeriodicTimer> _timer;
    std::atomic<int> _remaining{0};
    std::atomic<bool> _locked{false};
    std::atomic<bool> _running{false};
};
