// The engine's frame cost at rest and the lookups the game leans on, with every heap
// allocation counted:
//  - RestFrame: a small scene doing nothing new (buttons under canvas groups, idle tweens and
//    routines, a looping effect and music, a lane of triggers touching at rest, cameras);
//    "allocs/frame" must read 0.
//  - FindFirstObjectOfType: the one match sits on the last of many objects.
//  - LaneTriggers: one fixed step of a lane of triggers that share an x, by lane length.
//  - BodyCrossingLane: the same with a body running through it, so triggers fire.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/allocation_count.h"
#include "engine/audio_source.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/collider.h"
#include "engine/input.h"
#include "engine/particle_system.h"
#include "engine/physics.h"
#include "engine/rect_transform.h"
#include "engine/rigidbody.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_slider.h"
#include "engine/ui_text.h"
#include "engine/virtual_camera.h"
#include "engine/world.h"

namespace {

using namespace engine;

using bench::Allocations;

// ---- the small scene at rest ----

// Routines a screen keeps waiting: a per-frame tick, a long sleep and a condition.
struct Waiter : Component {
    bool go = false;
    void Start() override {
        StartRoutine(Tick());
        StartRoutine(Sleep());
        StartRoutine(Watch());
    }
    static Routine Tick() {
        while (true) co_await NextFrame{};
    }
    static Routine Sleep() { co_await WaitForSeconds{1e6f}; }
    Routine Watch() {
        WaitUntil until{[this] { return go; }};
        co_await until;
    }
};

RectTransform* Box(World& w, const std::string& name, Transform* parent) {
    auto* rt = w.CreateGameObject(name, parent)->AddComponent<RectTransform>();
    rt->SetSizeDelta({200.f, 80.f});
    return rt;
}

void BuildUi(World& w) {
    auto* canvasGo = w.CreateGameObject("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<CanvasScaler>();
    // Screens nest their groups: a screen, a panel, a row.
    Transform* parent = &canvasGo->transform();
    for (int depth = 0; depth < 3; ++depth) {
        auto* rt = Box(w, "Group" + std::to_string(depth), parent);
        rt->gameObject().AddComponent<CanvasGroup>();
        rt->gameObject().AddComponent<Image>();
        parent = &rt->transform();
    }
    for (int i = 0; i < 12; ++i) {
        auto* rt = Box(w, "Button" + std::to_string(i), parent);
        auto* image = rt->gameObject().AddComponent<Image>();
        rt->gameObject().AddComponent<Button>()->SetTargetGraphic(image);
        Box(w, "Label", &rt->transform())->gameObject().AddComponent<Text>()->SetText("Play");
        Tweens::Scale(rt->transform(), 1.1f, 0.4f + 0.05f * float(i)).SetLoops(-1, LoopType::Yoyo);
    }
    auto* slider = Box(w, "Slider", parent);
    auto* fill = Box(w, "Fill", &slider->transform());
    auto* s = slider->gameObject().AddComponent<Slider>();
    s->SetFillRect(fill);
    s->SetValue(0.5f);
    w.CreateGameObject("Waiter", parent)->AddComponent<Waiter>();
}

void BuildCameras(World& w) {
    auto* cam = w.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->AddComponent<CameraBrain>();
    for (int i = 0; i < 2; ++i) {
        auto* v = w.CreateGameObject("Shot" + std::to_string(i))->AddComponent<VirtualCamera>();
        v->SetPriority(10 + i);
    }
}

// What plays on by itself: a looping effect and looping music.
void BuildAmbience(World& w) {
    w.CreateGameObject("Sparkles")->AddComponent<ParticleSystem>();  // plays and loops on awake
    auto* music = w.CreateGameObject("Music")->AddComponent<AudioSource>();
    music->clip = AudioClip::Register("bench-music", 30.f);
    music->loop = true;
    w.Get<Input>();
}

// Boxes one unit apart along z, each touching the next; every other one carries a
// kinematic body, so each neighbour pair is a standing trigger contact.
void BuildLane(World& w, int length) {
    auto* lane = w.CreateGameObject("Lane");
    for (int i = 0; i < length; ++i) {
        auto* go = w.CreateGameObject("Object" + std::to_string(i), &lane->transform());
        go->transform().SetLocalPosition({-4.f, 0.5f, float(i)});
        go->AddComponent<BoxCollider>(glm::vec3(0.f), glm::vec3(0.8f, 1.f, 1.1f))->SetTrigger(true);
        if (i % 2 == 0) go->AddComponent<Rigidbody>()->SetKinematic(true);
    }
}

constexpr float kFrame = 1.f / 60.f;

void BM_RestFrame(benchmark::State& state) {
    World world;
    BuildUi(world);
    BuildCameras(world);
    BuildAmbience(world);
    BuildLane(world, 40);
    // Settle: Start runs, idle components leave the update lists, buffers reach their size
    // (the effect's first particles live five seconds).
    world.StepFrames(600, kFrame);
    long long frames = 0;
    const long long before = Allocations();
    for (auto _ : state) {
        world.Step(kFrame);
        ++frames;
    }
    state.counters["allocs/frame"] = double(Allocations() - before) / double(frames);
    state.counters["objects"] = double(world.objectCount());
    state.counters["routines"] = double(world.routines().count());
    state.counters["tweens"] = double(world.Get<TweenManager>().activeCount());
}
BENCHMARK(BM_RestFrame)->Unit(benchmark::kMicrosecond);

// ---- finds by type ----

struct Filler : Component {};
struct Target : Component {};

void BM_FindFirstObjectOfType(benchmark::State& state) {
    World world;
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* go = world.CreateGameObject("o");
        go->AddComponent<Filler>();
        go->AddComponent<Filler>();
    }
    world.CreateGameObject("target")->AddComponent<Target>();
    for (auto _ : state) benchmark::DoNotOptimize(world.FindFirstObjectOfType<Target>());
    state.counters["objects"] = double(world.objectCount());
}
BENCHMARK(BM_FindFirstObjectOfType)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond);

// ---- lane triggers ----

void BM_LaneTriggers(benchmark::State& state) {
    World world;
    BuildLane(world, int(state.range(0)));
    auto& physics = world.Get<Physics>();
    world.StepFrames(3, kFrame);
    long long steps = 0;
    const long long before = Allocations();
    for (auto _ : state) {
        physics.OnFixedStep();
        ++steps;
    }
    state.counters["allocs/step"] = double(Allocations() - before) / double(steps);
}
BENCHMARK(BM_LaneTriggers)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

struct Hits : Component, ITriggerHandler {
    int enters = 0, exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

// A thrown body running down the lane and back: triggers enter and exit at every step.
void BM_BodyCrossingLane(benchmark::State& state) {
    World world;
    constexpr int kLength = 100;
    BuildLane(world, kLength);
    auto* ball = world.CreateGameObject("Ball");
    ball->AddComponent<SphereCollider>(glm::vec3(0.f), 0.4f);
    ball->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* hits = ball->AddComponent<Hits>();
    auto& physics = world.Get<Physics>();
    world.StepFrames(3, kFrame);
    int step = 0;
    auto advance = [&] {
        int at = step++ % (2 * kLength);
        ball->transform().SetPosition({-4.f, 0.5f, float(at < kLength ? at : 2 * kLength - at) + 0.5f});
        physics.OnFixedStep();
    };
    for (int i = 0; i < 2 * kLength; ++i) advance();  // one round trip sizes the buffers
    const long long before = Allocations();
    long long steps = 0;
    for (auto _ : state) {
        advance();
        ++steps;
    }
    state.counters["allocs/step"] = double(Allocations() - before) / double(steps);
    state.counters["events/step"] = double(hits->enters + hits->exits) / double(step);
}
BENCHMARK(BM_BodyCrossingLane)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
