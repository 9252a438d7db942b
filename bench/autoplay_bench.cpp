// A headless autoplay of 50 levels, as `throwline --headless --autoplay --autoplay-levels 50`
// runs it, in this process: simulated seconds of game time per second of wall time (and per
// second of this thread's CPU time, which leaves out what other processes of a shared
// machine take). The player's data goes to a fresh folder (--data-dir DIR, default one in
// /dev/shm when there is one, so the level-end saves cost no disk flush).
//
//   ./build/bench/autoplay_bench [--resources DIR] [--data-dir DIR]
//
// It refuses to run (exit 1) without the game's resources, and stops with an error when the
// player does not win the 50 levels.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay.h"
#include "app/runner.h"
#include "bench/bench_support.h"
#include "engine/log.h"
#include "game/game_scenes.h"

namespace {

constexpr int kLevels = 50;
constexpr double kFrameSeconds = 1.0 / 60.0;

bench::GameResources g_resources;
std::string g_dataRoot;

std::string TakeDataDir(int& argc, char** argv) {
    std::error_code ec;
    std::string dir = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm"
                                                                     : std::filesystem::temp_directory_path(ec).string();
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc)
            dir = argv[++i];
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return dir;
}

struct Played {
    int64_t frames = 0;
    int won = 0;
    std::string problem;
};

Played PlayFiftyLevels(const std::string& dataDir) {
    Runner runner(RegisterGameScenes);
    RegisterAutoplay(runner);
    const std::string levels = std::to_string(kLevels);
    const std::vector<const char*> argv = {"throwline",  "--headless",  "--autoplay",         "--autoplay-levels",
                                           levels.c_str(), "--dump-state", "--data-dir",         dataDir.c_str(),
                                           "--resources", g_resources.dir.c_str()};
    std::ostringstream out, err;
    Played played;
    const int code = runner.Main(static_cast<int>(argv.size()), argv.data(), out, err);
    if (code != Runner::kExitOk) {
        played.problem = "the runner ended with " + std::to_string(code) + ": " + err.str();
        return played;
    }
    const auto dump = nlohmann::json::parse(out.str(), nullptr, false);
    if (dump.is_discarded() || !dump.contains("frame") || !dump.contains("autoplay")) {
        played.problem = "the run printed no state dump";
        return played;
    }
    played.frames = dump["frame"].get<int64_t>();
    for (const auto& level : dump["autoplay"]["levels"])
        if (level["result"] == "won") ++played.won;
    if (played.won < kLevels) played.problem = "the player won " + std::to_string(played.won) + " levels";
    return played;
}

void BM_AutoplayFiftyLevels(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    double simulated = 0, wall = 0, cpu = 0;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto dataDir = std::filesystem::path(g_dataRoot) / ("throwline-autoplay-bench-" + std::to_string(::getpid()) +
                                                                  "-" + std::to_string(run++));
        std::filesystem::remove_all(dataDir);
        state.ResumeTiming();
        bench::Stopwatch watch;
        const Played played = PlayFiftyLevels(dataDir.string());
        const double cpuMicros = watch.CpuMicros(), wallMicros = watch.WallMicros();
        state.PauseTiming();
        std::filesystem::remove_all(dataDir);
        if (!played.problem.empty()) {
            state.SkipWithError(played.problem.c_str());
            break;
        }
        simulated += static_cast<double>(played.frames) * kFrameSeconds;
        wall += wallMicros / 1e6;
        cpu += cpuMicros / 1e6;
        state.ResumeTiming();
    }
    if (wall > 0) state.counters["sim_s_per_wall_s"] = simulated / wall;
    if (cpu > 0) state.counters["sim_s_per_cpu_s"] = simulated / cpu;
    if (state.iterations() > 0) state.counters["sim_s"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AutoplayFiftyLevels)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    g_resources = bench::TakeResources(argc, argv);
    if (!g_resources.ok()) return bench::Refuse("autoplay_bench", g_resources.problem);
    g_dataRoot = TakeDataDir(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
