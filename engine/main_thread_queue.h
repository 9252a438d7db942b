#pragma once
// Work handed back to the main thread by other threads; the frame loop drains it.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    void Post(std::function<void()> fn) {
        std::lock_guard lk(mu_);
        items_.push_back(std::move(fn));
    }
    // Runs what was queued before the call; work posted while draining waits a frame.
    size_t Drain();
    size_t pending() const {
        std::lock_guard lk(mu_);
        return items_.size();
    }

private:
    mutable std::mutex mu_;
    std::vector<std::function<void()>> items_;
};

}  // namespace engine
