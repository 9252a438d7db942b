/*
 * Loads and checks what a benchmark plays on, prepares the player's preferences, and measures the
 * run. TakeResources strips its option from the command line and passes the folder to
 * LoadGameResources, which reports the first thing wrong as text in the result instead of
 * throwing. FrameTimes keeps raw samples and works out its statistics when asked, while ErrorLines
 * listens to the engine's log for as long as it lives.
 */
#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <numeric>

#include <time.h>

#include "engine/log.h"
#include "engine/resources.h"
#include "foundation/data_manager.h"
#include "foundation/vesk_pref_adapter.h"
#include "merge_board/buyable_grids.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"
#include "presentation/tutorials/tutorial_pop_up_manager.h"

namespace bench {

// Checks run from the folder to the levels to the powers, and a failure leaves the later fields at
// their defaults. Callers must go by ok(), since the levels may be filled while the powers failed.
GameResources LoadGameResources(const std::string& dir) {
    GameResources r;
    r.dir = dir;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        r.problem = "no resources folder " + dir + " (give one with --resources DIR)";
        return r;
    }
    // Set before the loads, which name their files without a folder. It stays set when a later
    // check fails.
    engine::Resources::SetRoot(dir);
    const auto levels = engine::Resources::LoadText("DefaultLevel");
    if (!levels) {
        r.problem = "no DefaultLevel in " + dir;
        return r;
    }
    try {
        r.levels = LevelData::FromCompressedText(*levels);
    } catch (const std::exception& e) {
        r.problem = "DefaultLevel in " + dir + " does not read: " + e.what();
        return r;
    }
    // Levels can parse and still hold nothing to play on, which would make a benchmark measure an
    // empty lane.
    if (!MostObjects(r.levels)) {
        r.problem = "DefaultLevel in " + dir + " holds no level with objects";
        return r;
    }
    const auto powers = engine::Resources::LoadText("ObjectPowerData");
    std::string error;
    if (!powers) {
        r.problem = "no ObjectPowerData in " + dir;
    } else if (!engine::TryFromJsonText(*powers, r.powers, &error)) {
        r.problem = "ObjectPowerData in " + dir + " does not read: " + error;
    }
    return r;
}

// Compacts argv in place: {bench, --resources, d, --x} with argc 4 becomes {bench, --x} with argc
// 2. When the option is repeated, the last one wins.
GameResources TakeResources(int& argc, char** argv) {
    std::string dir = std::string(THROWLINE_SOURCE_DIR) + "/resources";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // A trailing --resources without a value fails this test and stays in argv.
        if (std::strcmp(arg, "--resources") == 0 && i + 1 < argc) {
            dir = argv[++i];
        } else if (std::strncmp(arg, "--resources=", 12) == 0) {
            dir = arg + 12;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    // Keeps argv null-terminated at its new end; kept never exceeds the old argc, so the slot
    // exists.
    argv[argc] = nullptr;
    return LoadGameResources(dir);
}

double ThreadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Seconds and nanoseconds both become microseconds: 2 s and 500000 ns give 2000500.
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

int Refuse(const std::string& program, const std::string& problem) {
    std::cerr << program << ": " << problem << "\n";
    return 1;
}

// The result points into data, so it holds only while that object lives and its list is unchanged.
const LevelConfig* MostObjects(const LevelData& data) {
    const LevelConfig* best = nullptr;
    for (const auto& level : data.LevelConfigList)
        if (!level.ObjectList.empty() && (!best || level.ObjectList.size() > best->ObjectList.size())) best = &level;
    return best;
}

double FrameTimes::Percentile(double q) const {
    if (_samples.empty()) return 0.0;
    // Sorts a copy, so the samples keep the order in which they were added; each call pays for a
    // new sort.
    std::vector<double> sorted = _samples;
    std::sort(sorted.begin(), sorted.end());
    // With 5 samples, q 0.5 gives ceil(2.5) = 3, which is index 2. For q 0 the rank is 0, and the
    // next line maps it to the first sample instead of letting the index wrap below zero.
    const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size()));
    const size_t index = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[index];
}

double FrameTimes::Max() const { return _samples.empty() ? 0.0 : *std::max_element(_samples.begin(), _samples.end()); }

// The 0.0 makes the sum a double; an int 0 would cut the fraction off at each step.
double FrameTimes::Total() const { return std::accumulate(_samples.begin(), _samples.end(), 0.0); }

void FrameTimes::Report(benchmark::State& state, const std::string& prefix) const {
    state.counters[prefix + "median_us"] = Median();
    state.counters[prefix + "p99_us"] = Percentile(0.99);
    state.counters[prefix + "max_us"] = Max();
    state.counters[prefix + "frames"] = static_cast<double>(size());
}

ErrorLines::ErrorLines() {
    // The listener captures this, so the object must stay where it was built, which the deleted
    // copy operations ensure.
    _id = engine::Log::AddListener([this](const engine::LogEntry& e) {
        if (e.type != engine::LogType::Error && e.type != engine::LogType::Exception) return;
        // The old count is tested, so only the first error sets the message while later ones just
        // add to the count.
        if (_count++ == 0) _first = e.message;
    });
}

// Without this the log would go on calling a listener whose object is gone.
ErrorLines::~ErrorLines() { engine::Log::RemoveListener(_id); }

void MarkTutorialsSeen() {
    for (TutorialPopUpType type : AllTutorialPopUpTypes()) TutorialPopUpManager::MarkTutorialSeen(type);
    // The finger names serve directly as preference keys.
    for (const char* finger : {GridManager::HookMergeTutorial, GridManager::CashMergeTutorial, GridManager::ChestMergeTutorial})
        VeskPrefAdapter::SetInt(finger, 1);
}

int BuyEveryBoardRow() {
    const auto rows = DataManager::InitSerializable<BuyableGrids>(RemoteKey::BUYABLE_GRIDS_DATA);
    // Each row gets its own preference, and the number of rows is then written separately; the two
    // must agree.
    for (const BuyableGrid& row : rows.buyableGridsList) GridController::SetBuyablePref(row, true);
    const int bought = static_cast<int>(rows.buyableGridsList.size());
    GridManager::SetBuyablePref(bought);
    return bought;
}

}  // namespace bench
