#pragma once
// A small throw scene for tests: a lane of level objects with a scriptable kind, hooks in
// board columns, and the throw manager wired to them instead of the board and game flow.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/collider.h"
#include "engine/world.h"
#include "foundation/game_constants.h"
#include "foundation/sdk/remote_config.h"
#include "foundation/vesk_pref_adapter.h"
#include "level_play/app_state_test_support.h"
#include "level_play/level_data.h"
#include "level_play/level_manager.h"
#include "level_play/objects/i_level_object_handler.h"
#include "level_play/objects/level_object.h"
#include "level_play/throw/drag_object_tip_model_controller.h"
#include "level_play/throw/hook_object.h"
#include "level_play/throw/throw_column_data.h"
#include "level_play/throw/throw_manager.h"
#include "level_play/throw/throw_rig.h"
#include "merge_board/drag_n_drop_object_model_controller.h"

namespace throw_test {

// What a scripted lane object answers.
struct Kind {
    int shields = 0;
    bool hitCounts = true;
    bool levelEnd = false;
    bool unbreakable = false;
    bool pullable = true;
    bool throwOnZero = false;
};

class ScriptedHandler : public ILevelObjectHandler {
public:
    explicit ScriptedHandler(Kind kind) : kind_(kind), shields_(kind.shields) {}
    void Initialize(LevelObject&) override {}
    bool HasShield() override { return shields_ > 0; }
    float OnDecreasePower(float current, uint64_t amount) override {
        ++decreases;
        if (kind_.unbreakable) return 10000.f;
        if (shields_ > 0) {
            --shields_;
            return current;
        }
        const float next = current - static_cast<float>(amount);
        return next > 0.f ? next : 0.f;
    }
    void OnPowerUpdated(float, LevelObjectAnimationType) override {}
    void OnPowerZero() override {
        ++powerZero;
        if (kind_.throwOnZero) throw std::runtime_error("scripted failure");
    }
    bool IsLevelEnd() override { return kind_.levelEnd; }
    void OnTimeScaleUpdate(float) override {}
    bool IsPullable() override { return kind_.pullable; }
    void OnPullStart() override {}
    void OnPullComplete() override {}
    void OnShredder(float, std::function<void()> onFinish) override { onFinish(); }
    void OnShredderComplete() override { ++shredded; }
    void OnMoveBase() override {}
    void OnReset() override { shields_ = kind_.shields; }
    bool IsObjectDecreaseHit() override { return kind_.hitCounts; }
    bool IsDestroyable() override { return !kind_.unbreakable; }
    std::optional<std::string> GetData() override { return std::nullopt; }
    void LoadData(const std::string&) override {}
    bool IsUnbreakable() override { return kind_.unbreakable; }
    void AddListener(std::function<void()>) override {}
    void OnDestroy() override {}

    int decreases = 0;
    int powerZero = 0;
    int shredded = 0;

private:
    Kind kind_;
    int shields_;
};

class ThrowTest : public ::testing::Test {
public:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        app_state::Fresh();
        hooks.clear();
        handlers.clear();
        results.clear();
        objectCount = 0;
        world = std::make_unique<engine::World>();
        levels = world->CreateGameObject("LevelManager")->AddComponent<LevelManager>();
        lane = world->CreateGameObject("Lane");
        lane->transform().SetLocalScale(glm::vec3(1.f, 1.f, -1.f));
    }

    void TearDown() override {
        world.reset();
        app_state::Restore();
    }

    // The play mode holds for the whole run, so it is set before the manager exists.
    void Build(bool shredderMode) {
        app_state::SetRemote({{"shredder_active", shredderMode ? "true" : "false"}});
        GameConstants::ForgetShredderMode();
        manager = throw_rig::MakeManager(
            *world, hooks, [this]() -> LevelObjective* { return &levels->GetLevelObjective(); },
            [this] { return laneLength; }, [this](const char* decision) { results.push_back(decision); });
    }

    // A hook of a board cell: column c at x = -2c, row r at z = -2r.
    HookObject* AddHook(int column, int row, uint64_t power, int hits, int level = 1) {
        return throw_rig::AddHook(*world, hooks, column, row, level, power, hits);
    }

    // A lane object in column c, `distance` units in front of the board.
    LevelObject* AddObject(int column, float distance, float power, Kind kind = {},
                           ObjectType type = ObjectType::CarBase_1x1) {
        auto* go = world->CreateGameObject("Object_" + std::to_string(objectCount++), &lane->transform());
        go->AddComponent<engine::BoxCollider>(glm::vec3(0.f, 0.5f, -0.5f), glm::vec3(1.5f, 1.f, 1.f));
        auto* object = go->AddComponent<LevelObject>();
        auto handler = std::make_unique<ScriptedHandler>(kind);
        handlers[object] = handler.get();
        object->SetHandler(std::move(handler));
        ObjectConfig config;
        config.ObjectType = type;
        config.SetPosition({-2.f * static_cast<float>(column), 0.f, -distance});
        object->Initialize(config, power, 0);
        return object;
    }
    LevelObject* AddChest(int column, float distance) {
        return AddObject(column, distance, 1.f, Kind{.levelEnd = true}, ObjectType::LevelEnd);
    }

    // An object of a real template (RegisterLevelObjectTemplates) in column c, `distance`
    // units in front of the board.
    LevelObject* AddReal(ObjectType type, int column, float distance, float power, int income = 0,
                         const std::string& data = "") {
        engine::GameObject* go = world->Instantiate(ObjectTypeName(type), &lane->transform());
        auto* object = go ? go->GetComponent<LevelObject>() : nullptr;
        if (!object) return nullptr;
        ObjectConfig config;
        config.ObjectType = type;
        config.SetPosition({-2.f * static_cast<float>(column), 0.f, -distance});
        config.Data = data;
        object->Initialize(config, power, income);
        return object;
    }
    // The last decision, or "none".
    std::string Result() const { return results.empty() ? "none" : results.back(); }

    // Steps until the decision or the time runs out; the seconds of real time it took.
    float RunToDecision(float maxSeconds = 60.f) {
        const double start = world->time().realtimeSinceStartup;
        const size_t before = results.size();
        for (float t = 0; t < maxSeconds && results.size() == before; t += kFrame) world->Step(kFrame);
        return static_cast<float>(world->time().realtimeSinceStartup - start);
    }
    // Steps until every flight is over (the pull begins).
    bool RunToPull(float maxSeconds = 30.f) {
        for (float t = 0; t < maxSeconds; t += kFrame) {
            if (manager->isPulling()) return true;
            world->Step(kFrame);
        }
        return manager->isPulling();
    }
    DragObjectTipModelController* Tip(HookObject* hook) { return hook->GetDragObjectTipModelController(); }

    std::unique_ptr<engine::World> world;
    LevelManager* levels = nullptr;
    ThrowManager* manager = nullptr;
    engine::GameObject* lane = nullptr;
    throw_rig::HookColumns hooks;
    std::map<LevelObject*, ScriptedHandler*> handlers;
    std::vector<std::string> results;
    float laneLength = 40.f;
    int objectCount = 0;
};

}  // namespace throw_test
