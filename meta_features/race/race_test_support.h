#pragma once
// The race in a small scene: the screen registry, the currencies and the fly-ins, the app
// clock, the four race screens and the manager, on the SDK tests' fixed clock. Race tables
// are given as remote values.
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/time_manager.h"
#include "meta_features/race/race_end_ui.h"
#include "meta_features/race/race_info_ui.h"
#include "meta_features/race/race_manager.h"
#include "meta_features/race/race_start_ui.h"
#include "meta_features/race/race_top_bar_info_canvas_controller.h"
#include "presentation/screens/hud_test_support.h"

namespace race_test {

class RaceTest : public hud_test::HudScreenTest {
protected:
    void SetUp() override {
        HudScreenTest::SetUp();
        BotManager::ResetNamePool();
        SetRaceData(5, 3, 6, 3600, 10);
        // Four bots that never move unless a test says so.
        SetBotProfiles(nlohmann::json::array({Profile(0, 0), Profile(0, 0), Profile(0, 0), Profile(0, 0)}));
    }

    static nlohmann::json Profile(float success, float fail, int offset = 0, float multiple = 0.f, int amount = 0) {
        return {{"multipleLevelAmount", amount},
                {"timeBasedOffset", offset},
                {"multipleLevelProbability", multiple},
                {"levelSuccessProbability", success},
                {"levelFailProbability", fail}};
    }
    static void SetRaceData(int first, int period, int rejectPeriod, int seconds, int target) {
        const nlohmann::json data = {{"OfferFirstLevel", first},       {"OfferLevelPeriod", period},
                                     {"OfferRejectLevelPeriod", rejectPeriod}, {"RaceDurationInSec", seconds},
                                     {"RaceLevelCount", target},       {"FirsPlaceReward", 500},
                                     {"SecondPlaceReward", 200},       {"ThirdPlaceReward", 100}};
        SetVersionedRemote("race_data", data.dump());
    }
    static void SetBotProfiles(const nlohmann::json& profiles) {
        SetVersionedRemote("bot_decisions", nlohmann::json{{"botDecisionSerializableArray", profiles}}.dump());
    }

    // The scene as the game builds it; Initialize is left to the test (the flow's first frame).
    void Build() {
        AddFlyIns();
        bar = RaceTopBarInfoCanvasController::Create(*world, root->transform());
        standings = RaceInfoUi::Create(*world, root->transform());
        offer = RaceStartUi::Create(*world, root->transform());
        end = RaceEndUi::Create(*world, root->transform());
        time = world->CreateGameObject("TimeManager")->AddComponent<TimeManager>();
        time->Initialize();
        race = world->CreateGameObject("RaceManager")->AddComponent<RaceManager>();
    }
    // The app quits (its quit time saved) ...
    void Close() { world->Quit(); }
    // ... and starts again on the same preferences, the race not yet initialised.
    void Reopen() {
        world.reset();
        world = std::make_unique<engine::World>();
        UiManager::ResetInstanceField();
        CurrencyManager::ResetInstanceField();
        StartCore();
        BuildScene();
        Build();
    }
    void Relaunch() {
        Close();
        Reopen();
    }
    // The player accepts the offer at this level.
    void StartRace(int level) {
        SetLevel(level);
        race->Initialize();
        race->OnRaceOfferAccept();
    }
    // The saved bots at these levels, read back as a scene start would.
    void SetBotLevels(std::initializer_list<int> levels) {
        nlohmann::json entries = nlohmann::json::array();
        size_t i = 0;
        for (int level : levels) {
            const auto& bot = race->GetBots()[i++];
            entries.push_back({{"botName", bot ? bot->botName : ""}, {"botLevel", level}});
        }
        VeskPrefAdapter::SetString(BotManager::BotDataPref, nlohmann::json{{"botSerializableArray", entries}}.dump());
        race->bots().Initialize(race);
    }
    void SetPlayed(int count) { VeskPrefAdapter::SetInt(RaceManager::RacePlayedLevelCountPref, count); }
    void AdvanceClock(int seconds) { nowMs += static_cast<int64_t>(seconds) * 1000; }
    static bool Shown(const CanvasController* screen) { return screen->GetComponent<engine::Canvas>()->enabled(); }

    RaceTopBarInfoCanvasController* bar = nullptr;
    RaceInfoUi* standings = nullptr;
    RaceStartUi* offer = nullptr;
    RaceEndUi* end = nullptr;
    TimeManager* time = nullptr;
    RaceManager* race = nullptr;
};

}  // namespace race_test
