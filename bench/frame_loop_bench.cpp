// One frame of the World loop on a busy scene: 10,000 active objects, most of them idle,
// a tenth with an Update, and 1,000 running tweens.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/tween.h"
#include "engine/world.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::World;

// Present on most objects (renderer-like data holders): no per-frame callbacks.
struct Idle : Component {
    int value = 0;
};

// Game logic that runs every frame: a small bob on its own transform.
struct Bob : Component {
    float phase = 0;
    void Update() override {
        phase += engine::Time::deltaTime();
        auto p = transform().localPosition();
        p.y = 0.1f * std::sin(phase);
        transform().SetLocalPosition(p);
    }
};

constexpr int kObjects = 10000;
constexpr int kChildrenPerRoot = 9;  // rows of ten: a root and its nine children
constexpr int kUpdating = 1000;
constexpr int kTweens = 1000;

void BuildScene(World& world) {
    std::vector<GameObject*> all;
    all.reserve(kObjects);
    GameObject* root = nullptr;
    for (int i = 0; i < kObjects; ++i) {
        bool isRoot = i % (kChildrenPerRoot + 1) == 0;
        GameObject* go = world.CreateGameObject("obj" + std::to_string(i), isRoot ? nullptr : &root->transform());
        if (isRoot) root = go;
        go->transform().SetLocalPosition({float(i % 5), 0.f, float(i / 5)});
        go->AddComponent<Idle>();
        if (i % (kObjects / kUpdating) == 1) go->AddComponent<Bob>()->phase = float(i);
        all.push_back(go);
    }
    // Endless loops keep the tween count steady across iterations.
    for (int i = 0; i < kTweens; ++i) {
        auto& t = all[size_t(i) * (kObjects / kTweens) + 3]->transform();
        engine::Tweens::LocalMoveY(t, 1.f, 0.5f + 0.001f * float(i)).SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void BM_FrameLoopStep(benchmark::State& state) {
    World world;
    BuildScene(world);
    // First frames: Start runs and idle components leave the update lists.
    world.StepFrames(3);
    for (auto _ : state) {
        world.Step(1.f / 60.f);
    }
    state.counters["objects"] = double(world.objectCount());
    state.counters["tweens"] = double(world.Get<engine::TweenManager>().activeCount());
}
BENCHMARK(BM_FrameLoopStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
