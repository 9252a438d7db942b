#pragma once
// Set-up for level-manager tests: a fresh world with the level-object templates, empty
// preferences, no remote values (app version 1.0), and small fixture level data handed in
// through the remote values the manager reads.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "foundation/sdk/remote_config.h"
#include "foundation/vesk_pref_adapter.h"
#include "level_play/app_state_test_support.h"
#include "level_play/level_data.h"
#include "level_play/level_manager.h"
#include "level_play/object_power_data.h"
#include "level_play/objects/level_object.h"

class LevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_state::Fresh();
        world = std::make_unique<engine::World>();
        logListener = engine::Log::AddListener([this](const engine::LogEntry& e) {
            if (e.type != engine::LogType::Info) problems.push_back(e.message);
        });
    }
    void TearDown() override {
        engine::Log::RemoveListener(logListener);
        world.reset();
        app_state::Restore();
    }

    // Remote values of this app version.
    void Remote(const std::map<std::string, std::string>& versioned) {
        app_state::SetRemote(versioned);
    }

    // One level: a vehicle per x (z −10) and a level-end chest at z −20.
    static LevelConfig Level(int id, std::vector<float> xs = {0.f}, ObjectType kind = ObjectType::Compact_2x1) {
        LevelConfig level;
        level.LevelId = id;
        for (float x : xs) level.ObjectList.push_back(Object(kind, x, -10.f));
        level.ObjectList.push_back(Object(ObjectType::LevelEnd, 0.f, -20.f));
        return level;
    }
    static ObjectConfig Object(ObjectType kind, float x, float z, std::string data = {}) {
        ObjectConfig o;
        o.ObjectType = kind;
        o.SetPosition(glm::vec3(x, 0.f, z));
        o.Data = std::move(data);
        return o;
    }
    static ObjectPowerConfig Power(ObjectType kind, uint64_t base, float multiplier, int reward) {
        return ObjectPowerConfig{kind, base, multiplier, reward};
    }

    // The fixture levels, power rows and order as remote values; null leaves a value out.
    void Fixture(const LevelData& data, const ObjectPowerData& power, const char* order) {
        std::map<std::string, std::string> values{{"level_data", data.ToCompressedText()},
                                                  {"object_power_data", engine::ToJsonText(power)}};
        if (order) values["level_order"] = order;
        Remote(values);
    }

    // A level manager woken and initialised on the values set so far.
    LevelManager* MakeManager(const std::string& builtInOrder = "") {
        auto* go = world->CreateGameObject("LevelManager");
        auto* manager = go->AddComponent<LevelManager>();
        if (!builtInOrder.empty()) manager->DEFAULT_LEVEL_ORDER = builtInOrder;
        manager->Initialize();
        return manager;
    }

    static std::vector<ObjectType> Kinds(const LevelManager& m) {
        std::vector<ObjectType> kinds;
        for (LevelObject* o : m.GetLevelObjects()) kinds.push_back(o->GetObjectType());
        return kinds;
    }
    bool Problem(const std::string& part) const {
        for (const auto& p : problems)
            if (p.find(part) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<engine::World> world;
    std::vector<std::string> problems;
    int logListener = 0;
};
