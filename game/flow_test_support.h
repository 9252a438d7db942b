#pragma once
// The game scene for the flow's tests: every manager and screen the flow reaches, the
// game manager last (it starts the others when it wakes), an SDK core, and a trace of the
// level events, state changes and level analytics in the order they happen.
#include <set>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/rect_transform.h"
#include "engine/state_dump.h"
#include "game/app.h"
#include "foundation/currency_manager.h"
#include "foundation/event_trace_test_support.h"
#include "foundation/game_constants.h"
#include "game/game_event_handler.h"
#include "game/game_manager.h"
#include "game/rewarded_offer_manager.h"
#include "foundation/sdk/sdk_test_fixture.h"
#include "foundation/sdk/social_network_sdk.h"
#include "foundation/time_manager.h"
#include "foundation/vesk_pref_adapter.h"
#include "level_play/boss_manager.h"
#include "level_play/level_manager.h"
#include "level_play/throw/throw_manager.h"
#include "merge_board/grid_manager.h"
#include "merge_board/incremental/incremental_canvas_controller.h"
#include "meta_features/challenge/challenge_manager.h"
#include "meta_features/challenge/challenge_success_canvas.h"
#include "meta_features/race/race_manager.h"
#include "monetization/ad_manager.h"
#include "monetization/iap/ia_purchase_manager.h"
#include "monetization/ad_entry/no_ads_ui_controller.h"
#include "presentation/camera_manager.h"
#include "presentation/screens/coin_offer_canvas_controller.h"
#include "presentation/screens/level_goal_component.h"
#include "presentation/screens/piggy_bank_canvas_controller.h"
#include "presentation/screens/skip_level_canvas_controller.h"
#include "presentation/screens/success_canvas_controller.h"
#include "presentation/screens/top_bar_canvas_controller.h"
#include "presentation/tutorials/tutorial_controller.h"
#include "presentation/tutorials/tutorial_pop_up_manager.h"
#include "presentation/ui_manager.h"
#include "game/game_scene.h"

namespace flow_test {

template <class Screen>
bool Shown(const Screen* s) {
    auto* canvas = s->template GetComponent<engine::Canvas>();
    auto* group = s->template GetComponent<engine::CanvasGroup>();
    return canvas->enabled() && group->interactable();
}

// The game's own scene, without the device tiers of the host machine.
inline void BuildGameScene(engine::World& world) { ::BuildGameScene(world, GameSceneOptions{.deviceQuality = false}); }

class FlowTest : public SdkTest {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        SdkTest::SetUp();
        GameManager::ResetInstance();
        GameConstants::ForgetShredderMode();
        SocialNetworkSdk::Reset();
        StartCore();
    }
    void TearDown() override {
        tokens.Clear();
        world.reset();
        SocialNetworkSdk::Reset();
        engine::StateDump::Clear();
        GameConstants::ForgetShredderMode();
        SdkTest::TearDown();
    }

    // The scene, woken but not yet stepped; the trace starts now.
    void Build() {
        if (firstRunTutorialSeen) VeskPrefAdapter::SetInt(TutorialController::HAS_TUTORIAL_SHOWN, 1);
        BuildGameScene(*world);
        gm = GameManager::Instance();
        levels = LevelManager::Instance();
        race = RaceManager::Instance();
        ads = AdManager::Instance();
        thrower = ThrowManager::Instance();
        tokens += VeskGameManager::OnLevelInitialize.Subscribe([this] { trace.push_back("init"); });
        tokens += VeskGameManager::OnLevelStart.Subscribe([this] { trace.push_back("start"); });
        tokens += VeskGameManager::OnLevelFail.Subscribe([this] { trace.push_back("fail"); });
        tokens += VeskGameManager::OnLevelComplete.Subscribe([this] { trace.push_back("complete"); });
        tokens += GameManager::OnGameStateChange.Subscribe(
            [this](GameManager::GameStates s) { trace.push_back("state:" + GameManager::ToString(s)); });
        tokens += Drovmark::onEventRecorded.Subscribe([this](const EventData& e) {
            static const std::set<std::string> levelEvents = {
                "level_started",          "level_completed",           "level_failed",
                "piggy_bank_filled",      "challenge_level_started",   "challenge_level_completed",
                "challenge_level_failed", "RATE_POP_UP_SHOWN",         "drovmark_timeout",
                "session_start_pref"};
            if (levelEvents.count(e.type)) {
                trace.push_back("event:" + e.type);
                events.push_back(e);
            }
        });
    }
    // Build, then the first frame (the first level is shown).
    void StartGame() {
        Build();
        world->Step(kFrame);
        trace.clear();
        events.clear();
    }
    void Wait(float seconds) {
        for (float t = 0; t < seconds - 1e-6f; t += 0.1f) world->Step(0.1f);
    }
    template <class Screen>
    Screen* Screen_() {
        return UiManager::Get<Screen>();
    }
    // The last traced event of this type.
    const EventData* LastEvent(const std::string& type) const { return event_trace::Last(events, type); }
    static int IntParam(const EventData& e, const std::string& key) { return event_trace::IntParam(e, key); }
    static std::string StringParam(const EventData& e, const std::string& key) {
        return event_trace::StringParam(e, key);
    }

    // The flow's tests play a player who has been through the first-run tutorial; its own
    // tests turn this off.
    bool firstRunTutorialSeen = true;
    GameManager* gm = nullptr;
    LevelManager* levels = nullptr;
    RaceManager* race = nullptr;
    AdManager* ads = nullptr;
    ThrowManager* thrower = nullptr;
    std::vector<std::string> trace;
    std::vector<EventData> events;
    engine::EventTokens tokens;
};

}  // namespace flow_test
