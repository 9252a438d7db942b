// The game logic of the real game scene, headless: every screen and manager as the game
// installs them, started through the loader as the runner starts it, on the level with the
// most objects, every unlocked board cell holding a top-level hook. One iteration is one
// session: the finger presses THROW and every frame is timed until the level is won. It
// reports the median, p99 and maximum frame of the whole throw (press to level complete)
// and of the level-complete frame (the success screen comes up and every hook is released
// onto its cell), in this thread's CPU time; throw_wall_max_us is the same maximum in wall
// time, scheduler slices of a busy machine included. The preferences stay in memory, so a
// frame's commit writes no file.
//
//   ./build/bench/game_frame_bench [--resources DIR]
//
// It refuses to run (exit 1) without the game's resources, and stops with an error when a
// session logs an error line, cannot throw or does not win. Sessions play alike, so from the
// second on the level-complete frame is stepped in a function of its own, for an instruction
// count that does not depend on the machine's load:
//
//   valgrind --tool=callgrind --collect-atstart=no
//       --toggle-collect='*StepAwaitedCompleteFrame*' ./build/bench/game_frame_bench
//
// (one command line; then: callgrind_annotate callgrind.out.<pid>)
//
// (complete_frames_awaited says in how many sessions that frame came when awaited.) The
// heaviest throw frame of the session before (by CPU time, throw_heaviest_frame counts from
// the press) is stepped in StepAwaitedHeaviestThrowFrame the same way; it can be frame 2 or
// the level-complete frame (then stepped as the latter), so throw_heaviest_awaited says how
// many times it ran. Frame 2 after the press, the THROW tap's, is stepped in
// StepAwaitedThrowTapFrame in every session from the second on (throw_tap_frames_awaited),
// the one throw frame whose count means the same frame in every run. throw_max_session
// (from 1) and throw_max_frame say where throw_max_us was measured: the first session also
// pays what the process does once (a sound's first decode).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/launch_options.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/screen.h"
#include "engine/ui_button.h"
#include "engine/world.h"
#include "foundation/vesk_game_manager.h"
#include "foundation/vesk_pref_adapter.h"
#include "game/game_manager.h"
#include "game/game_scenes.h"
#include "level_play/level_manager.h"
#include "merge_board/grid.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"
#include "merge_board/grid_object_data_list_so.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kGameScene = 1;
// The loader waits its minimum time; a level lasts well under two minutes.
constexpr int kStartFrames = 60 * 30;
constexpr int kThrowFrames = 60 * 150;

bench::GameResources g_resources;

using States = GameManager::GameStates;

void StepFrame(engine::World& world) { world.Step(kFrame); }
// The frame the level was won in the session before. Not folded into one function with the
// next (same code): each must keep its own name for the profiler.
[[gnu::noinline, gnu::no_icf]] void StepAwaitedCompleteFrame(engine::World& world) { world.Step(kFrame); }
// The heaviest throw frame of the session before.
[[gnu::noinline, gnu::no_icf]] void StepAwaitedHeaviestThrowFrame(engine::World& world) { world.Step(kFrame); }
// Frame 2 after the press, where the THROW tap's work lands (the lanes cast, the level
// started, the shop row refilled), in every session from the second on: unlike the heaviest
// frame, which moves between it and the level-complete frame with the machine's timing, its
// instruction count means the same frame from run to run.
constexpr int kThrowTapFrame = 2;
[[gnu::noinline, gnu::no_icf]] void StepAwaitedThrowTapFrame(engine::World& world, bool heaviest) {
    if (heaviest)
        StepAwaitedHeaviestThrowFrame(world);
    else
        world.Step(kFrame);
}

// One game session in a world of its own: the runner's services, the level with the most
// objects as the player's level, the board full.
class SceneSession {
public:
    explicit SceneSession(int levelId) {
        engine::Log::SetStderrEnabled(false);
        engine::LaunchOptions options;
        options.headless = true;
        options.resourcesDir = g_resources.dir;
        options.dataDir = "";
        engine::LaunchOptions::Set(options);
        engine::Screen::SetSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
        engine::PrefsStore::Instance().Close();
        engine::PrefsStore::Instance().DeleteAll();
        bench::BuyEveryBoardRow();
        bench::MarkTutorialsSeen();
        world = std::make_unique<engine::World>();
        RegisterGameScenes(*world);
        _levelIndex = LevelIndexOf(levelId);
        _tokens += VeskGameManager::OnLevelComplete.Subscribe([this] { won = true; });
        if (_levelIndex >= 0) VeskPrefAdapter::SetInt(VeskGameManager::LevelSaveString, _levelIndex);
    }
    ~SceneSession() {
        world.reset();
        engine::PrefsStore::Instance().DeleteAll();
    }

    // Empty when the game stands at the level, in Start, the board full.
    std::string Start() {
        if (_levelIndex < 0) return "the level order has no level of that id";
        world->LoadSceneNow(0);
        for (int i = 0; i < kStartFrames && !Ready(); ++i) world->Step(kFrame);
        if (!Ready()) return "the game did not reach its first level";
        if (VeskGameManager::GetLevelIndex() != _levelIndex) return "the game did not start at the densest level";
        auto* board = GridManager::Instance();
        for (Grid* cell : board->gridController()->AllGrids())
            if (cell->IsBuyable()) return "a board cell is still for sale";
        for (Grid* cell : board->gridController()->AllGrids())
            if (!cell->IsLock() && !cell->GetCurrentDragObjectController())
                board->SpawnGridObject(GridObjectType::Hook, kTopHookLevel, cell);
        // The spawns settle.
        for (int i = 0; i < 120; ++i) world->Step(kFrame);
        hooks = 0;
        for (Grid* cell : board->gridController()->AllGrids())
            if (!cell->IsLock() && cell->GetCurrentDragObjectController()) ++hooks;
        if (hooks == 0) return "the board holds no hook";
        return {};
    }

    // Presses THROW as a finger would; false when the button is not there to press.
    bool PressThrow() {
        engine::GameObject* go = world->FindByName("ThrowButton");
        if (!go || !go->activeInHierarchy()) return false;
        if (auto* b = go->GetComponent<engine::Button>(); b && !b->IsInteractable()) return false;
        engine::Input::TapAt(engine::Input::ScreenCenterOf(*go));
        return true;
    }

    std::unique_ptr<engine::World> world;
    int hooks = 0;
    // Set in the frame the level is won.
    bool won = false;

private:
    static constexpr int kTopHookLevel = BoardCatalogue::MaxHookLevel;

    bool Ready() const {
        if (world->activeScene() != kGameScene) return false;
        auto* game = GameManager::Instance();
        auto* board = GridManager::Instance();
        return game && board && board->IsInit() && game->CurrentGameState() == States::Start;
    }
    static int LevelIndexOf(int levelId) {
        const std::string& order = LevelManager::BuiltInLevelOrder();
        int index = 0;
        size_t from = 0;
        while (from <= order.size()) {
            const size_t end = std::min(order.find(';', from), order.size());
            if (std::stoi(order.substr(from, end - from)) == levelId) return index;
            ++index;
            from = end + 1;
        }
        return -1;
    }

    int _levelIndex = -1;
    engine::EventTokens _tokens;
};

void BM_GameThrow(benchmark::State& state) {
    const LevelConfig* level = bench::MostObjects(g_resources.levels);
    bench::FrameTimes throwFrames, completeFrames;
    int hooks = 0;
    double wallMax = 0;
    int completeFrame = -1, awaited = 0, heaviestFrame = -1, heaviestAwaited = 0, tapAwaited = 0;
    int sessions = 0, maxSession = 0, maxFrame = -1;
    double maxMicros = -1;
    for (auto _ : state) {
        state.PauseTiming();
        SceneSession session(level->LevelId);
        if (auto problem = session.Start(); !problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
        hooks = session.hooks;
        if (!session.PressThrow()) {
            state.SkipWithError("the throw button cannot be pressed");
            return;
        }
        bench::ErrorLines errors;
        ++sessions;
        state.ResumeTiming();
        bool won = false;
        int heaviest = -1;
        double heaviestMicros = -1;
        for (int i = 0; i < kThrowFrames && !won; ++i) {
            bench::Stopwatch watch;
            if (i == completeFrame) {
                StepAwaitedCompleteFrame(*session.world);
            } else if (sessions > 1 && i == kThrowTapFrame) {
                StepAwaitedThrowTapFrame(*session.world, i == heaviestFrame);
                ++tapAwaited;
                heaviestAwaited += i == heaviestFrame;
            } else if (i == heaviestFrame) {
                StepAwaitedHeaviestThrowFrame(*session.world);
                ++heaviestAwaited;
            } else {
                StepFrame(*session.world);
            }
            const double micros = watch.CpuMicros();
            wallMax = std::max(wallMax, watch.WallMicros());
            throwFrames.Add(micros);
            if (micros > heaviestMicros) {
                heaviestMicros = micros;
                heaviest = i;
            }
            if (micros > maxMicros) {
                maxMicros = micros;
                maxSession = sessions;
                maxFrame = i;
            }
            won = session.won;
            if (!won) continue;
            completeFrames.Add(micros);
            awaited += i == completeFrame;
            completeFrame = i;
        }
        heaviestFrame = heaviest;
        state.PauseTiming();
        if (errors.count() > 0) {
            const std::string why = std::to_string(errors.count()) + " error lines in a throw, the first: " + errors.first();
            state.SkipWithError(why.c_str());
            return;
        }
        if (!won) {
            state.SkipWithError("the throw did not win the level");
            return;
        }
        state.ResumeTiming();
    }
    throwFrames.Report(state, "throw_");
    completeFrames.Report(state, "complete_");
    state.counters["throw_wall_max_us"] = wallMax;
    state.counters["level_id"] = level->LevelId;
    state.counters["lane_objects"] = static_cast<double>(level->ObjectList.size());
    state.counters["hooks"] = hooks;
    state.counters["complete_frames_awaited"] = awaited;
    state.counters["throw_heaviest_frame"] = heaviestFrame;
    state.counters["throw_heaviest_awaited"] = heaviestAwaited;
    state.counters["throw_tap_frames_awaited"] = tapAwaited;
    state.counters["throw_max_session"] = maxSession;
    state.counters["throw_max_frame"] = maxFrame;
}
BENCHMARK(BM_GameThrow)->Unit(benchmark::kMillisecond)->Iterations(12);

}  // namespace

int main(int argc, char** argv) {
    g_resources = bench::TakeResources(argc, argv);
    if (!g_resources.ok()) return bench::Refuse("game_frame_bench", g_resources.problem);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
