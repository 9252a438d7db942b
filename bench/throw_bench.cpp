// The throw's game logic headless: one frame of a throw of a full five-column board into
// the densest lane of the built-in levels, and a whole level from the throw to its result.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "foundation/currency_manager.h"
#include "game/game_event_handler.h"
#include "foundation/vesk_compression.h"
#include "level_play/level_data.h"
#include "level_play/level_manager.h"
#include "level_play/object_power_data.h"
#include "level_play/objects/level_object.h"
#include "level_play/objects/level_object_templates.h"
#include "level_play/throw/throw_manager.h"
#include "level_play/throw/throw_rig.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kColumns = 5;
constexpr int kRows = 4;

// The level whose busiest column holds the most objects.
LevelConfig DensestLevel(const LevelData& data) {
    const LevelConfig* best = nullptr;
    size_t bestCount = 0;
    for (const auto& level : data.LevelConfigList) {
        std::map<int, size_t> perColumn;
        for (const auto& o : level.ObjectList) ++perColumn[static_cast<int>(std::lround(-o.Position().x / 2.f))];
        size_t most = 0;
        for (auto& [c, n] : perColumn) most = std::max(most, n);
        if (most > bestCount) {
            bestCount = most;
            best = &level;
        }
    }
    return best ? *best : LevelConfig{};
}

class ThrowScene {
public:
    ThrowScene() {
        engine::Log::SetStderrEnabled(false);
        world = std::make_unique<engine::World>();
        world->CreateGameObject("CurrencyManager")->AddComponent<CurrencyManager>();
        world->CreateGameObject("GameEventHandler")->AddComponent<GameEventHandler>();
        levels = world->CreateGameObject("LevelManager")->AddComponent<LevelManager>();
        RegisterLevelObjectTemplates();
        lane = world->CreateGameObject("Lane");
        lane->transform().SetLocalScale(glm::vec3(1.f, 1.f, -1.f));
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
        auto text = engine::Resources::LoadText("DefaultLevel");
        auto powerText = engine::Resources::LoadText("ObjectPowerData");
        const LevelData data = text ? LevelData::FromCompressedText(*text) : LevelData{};
        ObjectPowerData powers;
        if (powerText) engine::TryFromJsonText(*powerText, powers);
        const LevelConfig level = DensestLevel(data);
        for (const auto& config : level.ObjectList) {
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
    int decisions = 0;
};

void BM_ThrowFrame(benchmark::State& state) {
    ThrowScene scene;
    for (auto _ : state) {
        if (!scene.manager->isThrowing()) {
            state.PauseTiming();
            scene.Reset();
            scene.manager->ThrowAll();
            state.ResumeTiming();
        }
        scene.world->Step(kFrame);
    }
    state.counters["lane_objects"] = static_cast<double>(scene.objects.size());
    state.counters["hooks"] = kColumns * kRows;
}
BENCHMARK(BM_ThrowFrame)->Unit(benchmark::kMicrosecond);

void BM_WholeLevel(benchmark::State& state) {
    ThrowScene scene;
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
    state.counters["frames_per_level"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
