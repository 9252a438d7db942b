#pragma once
// A few threads kept for the window's paint: a frame's rows are painted in bands, the
// caller's thread taking its share, and Run returns once every band is done. The threads
// wait between frames; none is made and nothing is allocated per run.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::sdl {

class PainterThreads {
public:
    using Job = void (*)(void* context, int band);

    // threads: how many paint at once, the caller's included (at least 1).
    explicit PainterThreads(int threads);
    ~PainterThreads();
    PainterThreads(const PainterThreads&) = delete;
    PainterThreads& operator=(const PainterThreads&) = delete;

    int threads() const { return static_cast<int>(workers_.size()) + 1; }
    // job(context, band) once for each band in [0, bands), on any of the threads.
    void Run(int bands, Job job, void* context);
    // The same in two halves: Start hands the bands to the helpers and returns; Wait paints
    // what they have not taken and returns when all are done. One run at a time.
    void Start(int bands, Job job, void* context);
    void Wait();

    // min(4, the hardware's threads); THROWLINE_PAINT_THREADS=N asks for N (1: no helpers).
    static int DefaultThreads();

private:
    void WorkerLoop();
    // Takes bands until none is left; lock is held on entry and on return.
    void TakeBands(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable wake_;  // workers: a new run or the end
    std::condition_variable done_;  // the caller: the last band finished
    uint64_t run_ = 0;              // counts runs, so a worker sees each once
    bool stop_ = false;
    Job job_ = nullptr;
    void* context_ = nullptr;
    int bands_ = 0, next_ = 0, unfinished_ = 0;
    std::vector<std::thread> workers_;
};

}  // namespace engine::sdl
