#pragma once
// What the game benchmarks share: finding the resources as the runner does (refusing to
// play an empty lane), the level with the most objects, per-frame time statistics, and a
// count of the error lines a run logs.
//
//   auto resources = bench::TakeResources(argc, argv);   // --resources DIR, else the source tree's
//   if (!resources.ok()) return bench::Refuse("throw_bench", resources.problem);
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "level_play/level_data.h"
#include "level_play/object_power_data.h"

namespace benchmark {
class State;
}

namespace bench {

struct GameResources {
    std::string dir;
    LevelData levels;
    ObjectPowerData powers;
    // Empty when the folder holds the levels and the object powers and both read.
    std::string problem;

    bool ok() const { return problem.empty(); }
};

// Reads the levels and the object powers from dir, and sets it as the engine's resources root.
GameResources LoadGameResources(const std::string& dir);

// Takes "--resources DIR" (or "--resources=DIR") out of argv, as the runner reads it; without
// one the source tree's resources folder. Call before benchmark::Initialize.
GameResources TakeResources(int& argc, char** argv);

// Prints "<program>: <problem>" on stderr and gives the exit code to return (1).
int Refuse(const std::string& program, const std::string& problem);

// The level holding the most objects (the first of equals); null for no level.
const LevelConfig* MostObjects(const LevelData& data);

// The benchmarks play a player who has seen every tutorial card and the board's merge
// fingers, so none covers the throw or holds the board in its tutorial state.
void MarkTutorialsSeen();

// Writes the preferences of a player who bought every row of the board's buy offers
// (BUYABLE_GRIDS_DATA), as each purchase writes them, so no cell is for sale when the board
// loads. Call with the resources root set, before the scene loads. Gives the rows bought.
int BuyEveryBoardRow();

// Times of single frames, in microseconds.
class FrameTimes {
public:
    void Add(double micros) { _samples.push_back(micros); }
    size_t size() const { return _samples.size(); }
    // Nearest-rank percentile, q in [0, 1]; 0 without samples.
    double Percentile(double q) const;
    double Median() const { return Percentile(0.5); }
    double Max() const;
    double Total() const;
    // "<prefix>median_us", "<prefix>p99_us", "<prefix>max_us" and "<prefix>frames".
    void Report(benchmark::State& state, const std::string& prefix) const;

private:
    std::vector<double> _samples;
};

// The time this thread spends on the CPU, in microseconds. A frame's maximum is read in it:
// on a shared machine the wall time of a frame also holds the scheduler's time slices given
// to other processes (4 ms each here), which are no cost of the game.
double ThreadCpuMicros();

// The thread's CPU time and the wall time of the code between its construction and the reads.
class Stopwatch {
public:
    Stopwatch() : _cpu(ThreadCpuMicros()), _wall(std::chrono::steady_clock::now()) {}
    double CpuMicros() const { return ThreadCpuMicros() - _cpu; }
    double WallMicros() const {
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - _wall).count();
    }

private:
    double _cpu;
    std::chrono::steady_clock::time_point _wall;
};

// Counts the error and exception lines logged while it lives and keeps the first one.
class ErrorLines {
public:
    ErrorLines();
    ~ErrorLines();
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;

    int count() const { return _count; }
    const std::string& first() const { return _first; }

private:
    int _id = 0;
    int _count = 0;
    std::string _first;
};

}  // namespace bench
