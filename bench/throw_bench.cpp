// The throw's game logic headless, on a rig of the throw manager and the managers a throw
// reaches (no board, no screens: bench/game_frame_bench runs the whole game scene): every
// frame of a throw of a full five-column board into the lane of the built-in level with the
// most objects (median, p99 and maximum in this thread's CPU time), and a whole level from
// the throw to its result.
//
//   ./build/bench/throw_bench [--resources DIR]
//
// It refuses to run (exit 1) without the game's resources, and stops with an error when a
// throw logs an error line.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/bench_support.h"
#include "engine/log.h"
#include "engine/world.h"
#include "foundation/currency_manager.h"
#include "foundation/game_install.h"
#include "game/game_event_handler.h"
#include "level_play/boss_manager.h"
#include "level_play/level_data.h"
#include "level_play/level_manager.h"
#include "level_play/object_power_data.h"
#include "level_play/objects/level_object.h"
#include "level_play/objects/level_object_templates.h"
#include "level_play/throw/throw_manager.h"
#include "level_play/throw/throw_rig.h"
#include "merge_board/drag_n_drop_manager.h"
#include "presentation/install.h"
#include "presentation/screens/install.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kColumns = 5;
constexpr int kRows = 4;

bench::GameResources g_resources;

class ThrowScene {
public:
    ThrowScene() {
        engine::Log::SetStderrEnabled(false);
        world = std::make_unique<engine::World>();
        world->CreateGameObject("CurrencyManager")->AddComponent<CurrencyManager>();
        world->CreateGameObject("GameEventHandler")->AddComponent<GameEventHandler>();
        // The game's screens and UI managers, which a throw's rewards and level end reach.
        GameInstall ui;
        presentation::Install(ui);
        screens::Install(ui);
        ui.BuildScene(*world, GameSceneOptions{.deviceQuality = false});
        world->CreateGameObject("DragNDropManager")->AddComponent<DragNDropManager>();
        world->CreateGameObject("BossManager")->AddComponent<BossManager>();
        levels = world->CreateGameObject("LevelManager")->AddComponent<LevelManager>();
        RegisterLevelObjectTemplates();
        lane = world->CreateGameObject("Lane");
        lane->transform().SetLocalScale(glm::vec3(1.f, 1.f, -1.f));
        // The levels' lanes stand at x = -4..4; the rig's columns at x = 0, -2, .., -8.
        lane->transform().SetLocalPosition(glm::vec3(-4.f, 0.f, 0.f));
        manager = world->CreateGameObject("ThrowManager")->AddComponent<ThrowManager>();
        ThrowManager::Services s;
        throw_rig::WireHooks(s, hooks);
        s.levelObjective = [this]() -> LevelObjective* { return &levels->GetLevelObjective(); };
        s.levelLength = [] { return 60.f; };
        s.hookCount = [] { return kColumns * kRows; };
        s.sendGridEvent = [] {};
        s.onLevelCompleted = [this] { ++decisions; };
        s.onLevelFailed = [this] { ++decisions; };
        manager->SetServices(std::move(s));
        manager->Initialize();

        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r) throw_rig::AddHook(*world, hooks, c, r, 5, 400, 4);
        const ObjectPowerData& powers = g_resources.powers;
        level = bench::MostObjects(g_resources.levels);
        for (const auto& config : level->ObjectList) {
            engine::GameObject* go = world->Instantiate(ObjectTypeName(config.ObjectType), &lane->transform());
            if (!go) continue;
            auto* object = go->GetComponent<LevelObject>();
            const ObjectPowerConfig* row = powers.GetObjectPowerConfig(config.ObjectType);
            object->Initialize(config, row ? row->PowerForLoop(0) : 1.f, row ? row->Reward : 0);
            objects.emplace_back(object);
        }
        world->Step(kFrame);
    }

    // The lane as it was laid out, every hook at its base.
    void Reset() {
        levels->GetLevelObjective().ResetObjective();
        for (auto& ref : objects)
            if (auto* o = ref.get()) {
                o->gameObject().SetActive(true);
                o->OnReset();
            }
        manager->ResetHook();
        world->Step(kFrame);
    }

    std::unique_ptr<engine::World> world;
    LevelManager* levels = nullptr;
    ThrowManager* manager = nullptr;
    engine::GameObject* lane = nullptr;
    throw_rig::HookColumns hooks;
    std::vector<engine::Ref<LevelObject>> objects;
    const LevelConfig* level = nullptr;
    int decisions = 0;
};

void BM_ThrowFrame(benchmark::State& state) {
    ThrowScene scene;
    bench::ErrorLines errors;
    bench::FrameTimes frames;
    for (auto _ : state) {
        if (!scene.manager->isThrowing()) {
            state.PauseTiming();
            scene.Reset();
            scene.manager->ThrowAll();
            state.ResumeTiming();
        }
        bench::Stopwatch watch;
        scene.world->Step(kFrame);
        frames.Add(watch.CpuMicros());
    }
    if (errors.count() > 0) {
        const std::string why = std::to_string(errors.count()) + " error lines, the first: " + errors.first();
        state.SkipWithError(why.c_str());
        return;
    }
    frames.Report(state, "");
    state.counters["level_id"] = scene.level->LevelId;
    state.counters["lane_objects"] = static_cast<double>(scene.objects.size());
    state.counters["hooks"] = kColumns * kRows;
}
BENCHMARK(BM_ThrowFrame)->Unit(benchmark::kMicrosecond);

void BM_WholeLevel(benchmark::State& state) {
    ThrowScene scene;
    bench::ErrorLines errors;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Reset();
        const int before = scene.decisions;
        state.ResumeTiming();
        scene.manager->ThrowAll();
        for (int i = 0; i < 60 * 120 && scene.decisions == before; ++i) {
            scene.world->Step(kFrame);
            ++frames;
        }
    }
    if (errors.count() > 0) {
        const std::string why = std::to_string(errors.count()) + " error lines, the first: " + errors.first();
        state.SkipWithError(why.c_str());
        return;
    }
    state.counters["frames_per_level"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeLevel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    g_resources = bench::TakeResources(argc, argv);
    if (!g_resources.ok()) return bench::Refuse("throw_bench", g_resources.problem);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
