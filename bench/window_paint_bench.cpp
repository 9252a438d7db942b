// The window's paint of one frame at 540x960: the real game scene (every manager and screen)
// on the level with the most objects, the board grown to its five rows and full of hooks,
// painted as the window paints it (scene, labels, screens and texts) and copied into a
// surface of the X window's usual format. No display is needed.
//  - WindowPaint: FramePainter::PaintInto the surface, the whole frame. Its time is the wall
//    clock's, its CPU time that of every thread (the rows are painted in bands on
//    FramePainter's threads; THROWLINE_PAINT_THREADS=1 paints them all on the caller).
//  - SceneRaster: SceneRasterizer::Render alone, the 3D scene.
// Both report the median of their repetitions; "allocs/frame" counts heap allocations of
// one call once the first few frames have made what is kept.
//
//   ./build/bench/window_paint_bench [--resources DIR] [--frame-out FILE]
//
// --frame-out writes the painted frame's bytes (BGRA, top row first) to FILE and the scene's
// alone to FILE.scene, so two builds' pictures can be compared byte for byte.
//
// It refuses to run (exit 1) without the game's resources.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/allocation_count.h"
#include "bench/bench_support.h"
#include "engine/application.h"
#include "engine/camera.h"
#include "engine/launch_options.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "engine/sdl/frame_painter.h"
#include "engine/sdl/scene_rasterizer.h"
#include "engine/world.h"
#include "foundation/vesk_game_manager.h"
#include "foundation/vesk_pref_adapter.h"
#include "game/game_scenes.h"
#include "level_play/level_manager.h"
#include "merge_board/grid.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540, kHeight = 960;
constexpr float kFrame = 1.f / 60.f;
const char* const kFontDir = "/usr/share/fonts/truetype/dejavu";

// Where the level of this id stands in the built-in order; -1 when it is not there.
int OrderIndexOf(int levelId) {
    std::istringstream order(LevelManager::BuiltInLevelOrder());
    int index = 0;
    for (std::string id; std::getline(order, id, ';'); ++index)
        if (std::atoi(id.c_str()) == levelId) return index;
    return -1;
}

// The game as the runner plays it, on the given level with a full board.
class GameScene {
public:
    GameScene(const std::string& resources, int levelIndex) {
        engine::Log::SetStderrEnabled(false);
        dir_ = fs::temp_directory_path() / ("throwline_paint_bench_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::LaunchOptions options;
        options.dataDir = dir_.string();
        options.resourcesDir = resources;
        engine::LaunchOptions::Set(options);
        engine::Resources::SetRoot(options.resourcesDir);
        engine::Application::SetPersistentDataPath(options.dataDir);
        engine::PrefsStore::Instance().Open((dir_ / "prefs.sqlite3").string());
        VeskPrefAdapter::SetInt(VeskGameManager::LevelSaveString, levelIndex);
        bench::BuyEveryBoardRow();
        bench::MarkTutorialsSeen();

        engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
        RegisterGameScenes(world);
        world.LoadSceneNow(0);
        for (int i = 0; i < 60 * 30 && world.activeScene() != 1; ++i) world.Step(kFrame);
        world.StepFrames(30, kFrame);
        if (auto* board = GridManager::Instance() ? GridManager::Instance()->gridController() : nullptr) {
            // Every free cell given a hook.
            int level = 0;
            for (Grid* cell : board->GetAllAvailableGrids())
                if (cell->IsGridAvailable())
                    GridManager::Instance()->SpawnGridObject(GridObjectType::Hook, level++ % 8 + 1, cell);
        }
        // The screens fade in and the hooks land.
        world.StepFrames(180, kFrame);
    }
    ~GameScene() {
        world.Quit();
        engine::PrefsStore::Instance().Close();
        fs::remove_all(dir_);
    }

    int BoardObjects() const {
        int n = 0;
        if (auto* manager = GridManager::Instance())
            for (Grid* cell : manager->gridController()->AllGrids()) n += cell->GetCurrentDragObject() != nullptr;
        return n;
    }
    int LaneObjects() const {
        auto* lane = world.FindByName("LevelObjectParent");
        return lane ? static_cast<int>(lane->transform().childCount()) : 0;
    }

    engine::World world;

private:
    fs::path dir_;
};

GameScene* g_scene = nullptr;
int g_levelId = 0;
std::string g_frameOut;  // empty: no frame written

// Takes "--frame-out FILE" out of the arguments.
std::string TakeFrameOut(int& argc, char** argv) {
    std::string out;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frame-out") == 0 && i + 1 < argc) {
            out = argv[++i];
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    return out;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (path.empty()) return;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) std::fprintf(stderr, "window_paint_bench: could not write %s\n", path.c_str());
}

// A surface of the X window's usual format, as the window's own.
struct Target {
    Target() : surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888)) {}
    ~Target() {
        if (surface) SDL_FreeSurface(surface);
    }
    SDL_Surface* surface;
};

void Counters(benchmark::State& state, long long allocations) {
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["board"] = g_scene->BoardObjects();
    state.counters["lane"] = g_scene->LaneObjects();
    state.counters["level_id"] = g_levelId;
}

void BM_WindowPaint(benchmark::State& state) {
    Target target;
    if (!target.surface) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    engine::sdl::FramePainter painter(kFontDir);
    auto paint = [&] { painter.PaintInto(g_scene->world, {kWidth, kHeight}, target.surface, {0, 0}); };
    for (int i = 0; i < 3; ++i) paint();  // fonts, texts and kept storage made
    WriteBytes(g_frameOut, painter.pixels());
    const long long before = bench::Allocations();
    for (auto _ : state) {
        paint();
        benchmark::DoNotOptimize(target.surface->pixels);
    }
    Counters(state, bench::Allocations() - before);
    state.counters["threads"] = painter.threads();
}
// Time is the wall clock (how long a paint takes); CPU is every thread's.
BENCHMARK(BM_WindowPaint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_SceneRaster(benchmark::State& state) {
    engine::sdl::SceneRasterizer raster;
    raster.Resize(kWidth, kHeight);
    for (int i = 0; i < 3; ++i) raster.Render(g_scene->world, engine::Camera::main());  // kept storage made
    if (!g_frameOut.empty()) WriteBytes(g_frameOut + ".scene", raster.pixels());
    const long long before = bench::Allocations();
    for (auto _ : state) {
        raster.Render(g_scene->world, engine::Camera::main());
        benchmark::DoNotOptimize(raster.pixels().data());
    }
    Counters(state, bench::Allocations() - before);
}
BENCHMARK(BM_SceneRaster)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    g_frameOut = TakeFrameOut(argc, argv);
    const bench::GameResources resources = bench::TakeResources(argc, argv);
    if (!resources.ok()) return bench::Refuse("window_paint_bench", resources.problem);
    const LevelConfig* level = bench::MostObjects(resources.levels);
    const int index = level ? OrderIndexOf(level->LevelId) : -1;
    if (index < 0) return bench::Refuse("window_paint_bench", "the level order has no level with the most objects");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    GameScene scene(resources.dir, index);
    if (VeskGameManager::GetLevelIndex() != index || scene.BoardObjects() == 0)
        return bench::Refuse("window_paint_bench", "the game did not come up on that level with a board");
    g_scene = &scene;
    g_levelId = level->LevelId;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_scene = nullptr;
    return 0;
}
