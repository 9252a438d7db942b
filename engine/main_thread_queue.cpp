/*
 * Takes the whole queue under the lock but runs it unlocked, so work may call Post without
 * deadlocking.
 */
#include "engine/main_thread_queue.h"

#include "engine/log.h"

namespace engine {

size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> run;
    {
        std::lock_guard lk(mu_);
        run.swap(items_);
    }
    for (auto& f : run) {
        LogExceptions(f, "main-thread work");
    }
    return run.size();
}

}  // namespace engine
