/*
 * Shares the bands of a run between the helper threads and the caller through counters guarded by
 * one mutex. Start publishes the job and wakes the helpers; they and the caller, once it is in
 * Wait, draw band numbers in TakeBands until none is left. The lock is dropped while a job runs,
 * so bands overlap in time and a job must not rely on their order.
 */
#include "engine/sdl/painter_threads.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/log.h"

namespace engine::sdl {

namespace {
constexpr int kMostThreads = 4;  // a few: the rest of the cores are left to the machine
constexpr long kMostAsked = 64;
}  // namespace

PainterThreads::PainterThreads(int threads) {
    // The caller paints too, so 4 threads means 3 helpers, and 1 or less means none.
    const int helpers = std::clamp(threads, 1, static_cast<int>(kMostAsked)) - 1;
    workers_.reserve(static_cast<size_t>(helpers));
    for (int i = 0; i < helpers; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

PainterThreads::~PainterThreads() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so a worker about to sleep cannot miss it.
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

int PainterThreads::DefaultThreads() {
    const char* asked = std::getenv("THROWLINE_PAINT_THREADS");
    if (asked && *asked) {
        char* end = nullptr;
        const long n = std::strtol(asked, &end, 10);
        // The whole text must be a number: "3x" falls through to the warning, while "100" gives
        // 64.
        if (*end == '\0' && n >= 1) return static_cast<int>(std::min<long>(n, kMostAsked));
        Log::Warning(std::string("window: THROWLINE_PAINT_THREADS=") + asked + " is not a count of threads: using the default");
    }
    // May be 0 when the count is unknown; the clamp makes that 1.
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(hardware, 1, kMostThreads);
}

void PainterThreads::Run(int bands, Job job, void* context) {
    Start(bands, job, context);
    Wait();
}

void PainterThreads::Start(int bands, Job job, void* context) {
#ifdef __SSE2__
    _mm_sfence();  // stores that bypassed the caches land before the bands read them
#endif
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = job;
    context_ = context;
    bands_ = std::max(bands, 0);
    next_ = 0;
    unfinished_ = bands_;
    ++run_;
    if (!workers_.empty() && bands_ > 0) wake_.notify_all();
}

void PainterThreads::Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    TakeBands(lock);
    done_.wait(lock, [this] { return unfinished_ == 0; });
}

void PainterThreads::TakeBands(std::unique_lock<std::mutex>& lock) {
    while (next_ < bands_) {
        const int band = next_++;
        const Job job = job_;
        void* const context = context_;
        lock.unlock();
        job(context, band);
        lock.lock();
        // next_ counts bands taken and this counts bands finished, so Wait cannot return while a
        // helper is still inside its last job.
        if (--unfinished_ == 0) done_.notify_one();
    }
}

void PainterThreads::WorkerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Starts at 0 like run_, so a worker that first gets the lock after Start still joins that
    // run.
    uint64_t seen = 0;
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || run_ != seen; });
        if (stop_) return;
        seen = run_;
        TakeBands(lock);
    }
}

}  // namespace engine::sdl
