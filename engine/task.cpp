/*
 * Implements delays and cancellation on top of the task states. A delay is stored as a timer in
 * the current world's TaskTimers system, whose end-of-frame pass completes it, and its waiters
 * then go through the world's main-thread queue. Cancellation works by callbacks that run inside
 * Cancel itself.
 */
#include "engine/task.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine {

namespace {

// The current world's pending delays, checked once a frame.
class TaskTimers : public EngineSystem {
public:
    explicit TaskTimers(World&) {}

    struct Timer {
        double due = 0;
        bool realtime = false;
        TaskCompletionSource<void> tcs;
    };

    void Add(Timer t) { timers_.push_back(std::move(t)); }

    void OnEndOfFrame() override {
        if (timers_.empty()) return;
        double game = Time::timeAsDouble();
        double real = Time::realtimeSinceStartupAsDouble();
        std::vector<Timer> due;
        // Timers still waiting move to the front and due ones to the back, both in the order they
        // were added. With game time 2.0, a due time of 2.0 counts as reached.
        auto split = std::stable_partition(timers_.begin(), timers_.end(), [&](const Timer& t) {
            return (t.realtime ? real : game) < t.due;
        });
        std::move(split, timers_.end(), std::back_inserter(due));
        timers_.erase(split, timers_.end());
        // A delay canceled earlier stays listed until it is due; its TrySetResult then returns
        // false and changes nothing.
        for (auto& t : due) t.tcs.TrySetResult();
    }

private:
    std::vector<Timer> timers_;
};

}  // namespace

void task_detail::PostToFrameLoop(std::function<void()> fn) {
    if (World* w = World::CurrentOrNull()) {
        w->mainThreadQueue().Post(std::move(fn));
    } else {
        fn();
    }
}

int CancellationToken::Register(std::function<void()> fn) const {
    if (!s_) return 0;
    if (s_->canceled) {
        fn();
        return 0;
    }
    int id = s_->nextId++;
    s_->callbacks.emplace_back(id, std::move(fn));
    return id;
}

void CancellationToken::Unregister(int id) const {
    if (!s_ || id == 0) return;
    auto& cbs = s_->callbacks;
    cbs.erase(std::remove_if(cbs.begin(), cbs.end(), [id](auto& c) { return c.first == id; }), cbs.end());
}

CancellationTokenSource CancellationTokenSource::CreateLinked(const std::vector<CancellationToken>& tokens) {
    CancellationTokenSource linked;
    // Held weakly, so a long-lived parent token does not keep the linked source alive.
    std::weak_ptr<CancellationToken::Shared> weak = linked.s_;
    for (auto& t : tokens) {
        t.Register([weak] {
            if (auto s = weak.lock()) CancellationTokenSource(s).Cancel();
        });
    }
    return linked;
}

void CancellationTokenSource::Cancel() const {
    if (s_->canceled) return;
    s_->canceled = true;
    // The list is moved out first because a callback may call Register or Unregister.
    // Unregistering during this loop therefore no longer stops a callback.
    auto callbacks = std::move(s_->callbacks);
    s_->callbacks.clear();
    for (auto& [id, fn] : callbacks) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("cancellation callback threw: ") + e.what());
        }
    }
}

void CancellationTokenSource::CancelAfter(double seconds, bool realtime) const {
    std::weak_ptr<CancellationToken::Shared> weak = s_;
    Delay(seconds, realtime).Then([weak](const Task<void>&) {
        if (auto s = weak.lock()) CancellationTokenSource(s).Cancel();
    });
}

Task<void> Delay(double seconds, bool realtime, CancellationToken token) {
    TaskCompletionSource<void> tcs;
    if (token.IsCancellationRequested()) {
        tcs.TrySetCanceled();
        return tcs.task();
    }
    World* world = World::CurrentOrNull();
    // Without a world no frame would ever check the timer, so the delay completes at once,
    // whatever its length.
    if (!world) {
        tcs.TrySetResult();
        return tcs.task();
    }
    double now = realtime ? Time::realtimeSinceStartupAsDouble() : Time::timeAsDouble();
    world->Get<TaskTimers>().Add({now + seconds, realtime, tcs});
    token.Register([tcs]() mutable { tcs.TrySetCanceled(); });
    return tcs.task();
}

}  // namespace engine
