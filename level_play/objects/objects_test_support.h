#pragma once
// Test set-up for level objects: a fresh world with the level money, the object templates,
// a chosen play mode and a small pool of effects that records what was asked for.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "foundation/currency_manager.h"
#include "foundation/game_constants.h"
#include "foundation/sdk/remote_config.h"
#include "foundation/vesk_pref_adapter.h"
#include "level_play/app_state_test_support.h"
#include "level_play/level_data.h"
#include "level_play/objects/level_car_effect_controller.h"
#include "level_play/objects/level_object.h"
#include "level_play/objects/level_object_templates.h"

class ObjectsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        app_state::Fresh();
        world = std::make_unique<engine::World>();
        currency = world->CreateGameObject("CurrencyManager")->AddComponent<CurrencyManager>();
        RegisterLevelObjectTemplates();
        LevelCarEffectController::SetEffectSource([this](const std::string& key) { return Effect(key); });
    }

    void TearDown() override {
        LevelCarEffectController::SetEffectSource(nullptr);
        world.reset();
        app_state::Restore();
    }

    // Remote values of this app version ("car_particle_enable" and the like).
    void Remote(const std::map<std::string, std::string>& versioned) {
        app_state::SetRemote(versioned);
        GameConstants::ForgetShredderMode();
    }
    void SetShredderMode(bool on) { Remote({{"shredder_active", on ? "true" : "false"}}); }

    // An object of kind type built from its template and set up for a lane.
    LevelObject* Spawn(ObjectType type, float power, int income, const std::string& data = "",
                       const glm::vec3& position = glm::vec3(0.f)) {
        engine::GameObject* go = world->Instantiate(ObjectTypeName(type));
        if (!go) return nullptr;
        auto* object = go->GetComponent<LevelObject>();
        ObjectConfig config;
        config.ObjectType = type;
        config.SetPosition(position);
        config.Data = data;
        object->Initialize(config, power, income);
        return object;
    }

    int money() const { return currency->inGameMoney(); }

    // The pooled effect of a key; keys listed in missingEffects are absent from the pool.
    engine::ParticleSystem* Effect(const std::string& key) {
        requestedEffects.push_back(key);
        for (const auto& m : missingEffects)
            if (m == key) return nullptr;
        auto it = effects.find(key);
        if (it != effects.end() && it->second) return it->second.get();
        auto* go = world->CreateGameObject(key);
        auto* p = go->AddComponent<engine::ParticleSystem>();
        p->main.playOnAwake = false;
        effects[key] = p;
        return p;
    }

    std::unique_ptr<engine::World> world;
    CurrencyManager* currency = nullptr;
    std::map<std::string, engine::Ref<engine::ParticleSystem>> effects;
    std::vector<std::string> requestedEffects;
    std::vector<std::string> missingEffects;
};
