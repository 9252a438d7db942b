#pragma once
// A lane for booster tests, laid out by the level manager from fixture level data with the
// real templates (so the boosters find their neighbours in the level's object list), and
// optionally hooks and the throw manager for a real throw. Column c stands at lane x = -2c.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/world.h"
#include "foundation/currency_manager.h"
#include "level_play/app_state_test_support.h"
#include "level_play/level_data.h"
#include "level_play/level_manager.h"
#include "level_play/object_power_data.h"
#include "level_play/objects/level_object.h"
#include "level_play/objects/level_object_templates.h"
#include "level_play/throw/throw_manager.h"
#include "level_play/throw/throw_rig.h"
#include "level_play/throw/throw_object_handlers.h"

namespace booster_test {

// One object of the lane: kind, column, distance from the board, power and income.
struct Placed {
    Placed(ObjectType t, int c = 0, float d = 12.f, float p = 1.f, int i = 0, std::string text = {})
        : type(t), column(c), distance(d), power(p), income(i), data(std::move(text)) {}
    ObjectType type;
    int column;
    float distance;
    float power;
    int income;
    std::string data;
};

// The first part of that name anywhere under root.
inline engine::Transform* FindPart(engine::Transform& root, std::string_view name) {
    for (engine::Transform* child : root.children()) {
        if (child->gameObject().name() == name) return child;
        if (auto* found = FindPart(*child, name)) return found;
    }
    return nullptr;
}

class BoosterLaneTest : public ::testing::Test {
public:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        app_state::Fresh();
        world = std::make_unique<engine::World>();
        currency = world->CreateGameObject("CurrencyManager")->AddComponent<CurrencyManager>();
        RegisterLevelObjectTemplates();
    }
    void TearDown() override {
        world.reset();
        UnregisterThrowObjectHandlers();
        app_state::Restore();
    }

    // Lays out level 1 of these objects; rows of a kind take the power of its first object.
    void Lay(const std::vector<Placed>& objects) {
        LevelConfig level;
        level.LevelId = 1;
        ObjectPowerData power;
        for (const Placed& p : objects) {
            ObjectConfig o;
            o.ObjectType = p.type;
            o.SetPosition(glm::vec3(-2.f * static_cast<float>(p.column), 0.f, -p.distance));
            o.Data = p.data;
            level.ObjectList.push_back(o);
            if (!power.GetObjectPowerConfig(p.type))
                power.PowerConfigList.push_back({p.type, static_cast<uint64_t>(p.power), 1.f, p.income});
        }
        LevelData data;
        data.LevelConfigList.push_back(level);
        remote["level_data"] = data.ToCompressedText();
        remote["object_power_data"] = engine::ToJsonText(power);
        remote["level_order"] = "1";
        app_state::SetRemote(remote);
        levels = world->CreateGameObject("LevelManager")->AddComponent<LevelManager>();
        levels->Initialize();
        levels->LoadLoopedLevel(1);
        world->Step(kFrame);
    }
    // The lane's objects in placement order.
    LevelObject* At(size_t index) const { return levels->GetLevelObjects().at(index); }
    // The retry of a lost attempt: the same level laid out again in place.
    void Retry() { levels->LoadLoopedLevel(1); }

    // The throw manager, made before the lane so the chests get their handler.
    void MakeThrow() {
        manager = throw_rig::MakeManager(
            *world, hooks, [this]() -> LevelObjective* { return levels ? &levels->GetLevelObjective() : nullptr; },
            [this] { return levels ? levels->GetLevelLength() : 40.f; },
            [this](const char* decision) { results.push_back(decision); });
    }
    HookObject* AddHook(int column, int row, uint64_t power, int hits) {
        return throw_rig::AddHook(*world, hooks, column, row, 1, power, hits);
    }
    DragObjectTipModelController* Tip(HookObject* hook) const { return hook->GetDragObjectTipModelController(); }
    // Throws and steps until the level's decision (or the time runs out).
    std::string ThrowToDecision(float maxSeconds = 60.f) {
        const size_t before = results.size();
        manager->ThrowAll();
        for (float t = 0; t < maxSeconds && results.size() == before; t += kFrame) world->Step(kFrame);
        return results.size() > before ? results.back() : "none";
    }

    void Step(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) world->Step(kFrame);
    }
    int money() const { return currency->inGameMoney(); }

    std::unique_ptr<engine::World> world;
    CurrencyManager* currency = nullptr;
    LevelManager* levels = nullptr;
    ThrowManager* manager = nullptr;
    throw_rig::HookColumns hooks;
    std::vector<std::string> results;
    // Remote values of this app version besides the level data.
    std::map<std::string, std::string> remote;
};

}  // namespace booster_test
