#pragma once
// The challenge feature in a small scene: the screens of a HUD test with the top bar, the
// level manager on the built-in levels, the tutorial cards, the three challenge screens and
// the manager, a scriptable rewarded ad, and a game flow that records its level shows.
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "foundation/event_trace_test_support.h"
#include "foundation/game_session.h"
#include "foundation/sdk/drovmark.h"
#include "foundation/vesk_game_manager.h"
#include "level_play/level_manager.h"
#include "meta_features/challenge/challenge_exit_button.h"
#include "meta_features/challenge/challenge_manager.h"
#include "meta_features/challenge/challenge_menu_canvas_controller.h"
#include "meta_features/challenge/challenge_success_canvas.h"
#include "monetization/ad_entry/scripted_ad_utility.h"
#include "presentation/screens/hud_screen_builder.h"
#include "presentation/screens/hud_test_support.h"
#include "presentation/screens/notification_canvas_controller.h"
#include "presentation/screens/top_bar_canvas_controller.h"
#include "presentation/tutorials/cut_out_mask_controller.h"
#include "presentation/tutorials/tutorial_pop_up_manager.h"
#include "presentation/vesk_event_system.h"
#include "presentation/vesk_touch_input_module.h"

namespace challenge_test {

// Shows the player's level as the game flow does, counting each show.
class RecordingFlow : public IGameFlow {
public:
    void SetStateThrowMode() override {}
    void OnLevelCompleted(std::function<void()>) override {}
    void OnLevelFailed() override {}
    void OnLevelInitialized() override {
        ++levelShows;
        if (auto* levels = LevelManager::Instance()) levels->LoadLoopedLevel(VeskGameManager::GetLevel());
    }
    int GetSeasonLevelComplete() const override { return 0; }
    int GetSeasonLevelFail() const override { return 0; }

    int levelShows = 0;
};

class ChallengeTest : public hud_test::HudScreenTest {
protected:
    // Unlock levels 10, 20 and 30 (ids 5, 6, 7; costs 0, 50, 80; rewards 100, 200, 300) unless
    // the test sets its own table first.
    static constexpr const char* kTable =
        R"({"challengeLevelSerializableList":[{"unlockLevel":10,"levelId":5,"cost":0,"rewardAmount":100},)"
        R"({"unlockLevel":20,"levelId":6,"cost":50,"rewardAmount":200},)"
        R"({"unlockLevel":30,"levelId":7,"cost":80,"rewardAmount":300}]})";

    void SetUp() override {
        HudScreenTest::SetUp();
        LevelManager::ResetInstanceField();
        ChallengeManager::ResetInstanceField();
        TutorialPopUpManager::ResetInstanceField();
        // The rewarded ads of these tests end when the test says.
        AdUtility::ResetInstanceField();
        world->Destroy(world->FindByName("AdUtility"));
        world->Step(0.f);
        ads = world->CreateGameObject("ScriptedAds")->AddComponent<ScriptedAdUtility>();
        AddFlyIns();
        GameSession::Of(*world).SetFlow(&flow);
        tokens += Drovmark::onEventRecorded.Subscribe([this](const EventData& e) { sent.push_back(e); });
    }
    void TearDown() override {
        VeskEventSystem::ResetInstanceField();
        GameSession::Of(*world).SetFlow(nullptr);
        HudScreenTest::TearDown();
    }

    void UseTable(const std::string& json) {
        SetVersionedRemote("challenge_data", json);
        tableSet = true;
    }

    // The scene at the player's level number, woken and started.
    void Build(int level) {
        SetLevel(level);
        if (!tableSet) UseTable(kTable);
        topBar = HudScreens::BuildTopBar(*world, root->transform());
        banner = NotificationCanvasController::Create(*world, root->transform());
        exitButton = ChallengeExitButton::Create(*world, root->transform());
        menu = ChallengeMenuCanvasController::Create(*world, root->transform());
        success = ChallengeSuccessCanvas::Create(*world, root->transform());
        // The spotlight passes taps on through the event system.
        VeskEventSystem::ResetInstanceField();
        events = world->CreateGameObject("EventSystem");
        events->AddComponent<VeskEventSystem>()->SetInputModule(events->AddComponent<VeskTouchInputModule>());
        spotlight = CutOutMaskController::Create(*world, root->transform());
        levels = world->CreateGameObject("LevelManager")->AddComponent<LevelManager>();
        levels->Initialize();
        tutorials = world->CreateGameObject("TutorialPopUpManager")->AddComponent<TutorialPopUpManager>();
        manager = world->CreateGameObject("ChallengeManager")->AddComponent<ChallengeManager>();
        world->Step(kFrame);
        // As the game flow shows the player's level.
        topBar->Show();
        Wait(0.4f);
    }

    // Starts challenge `order` and waits for its exit button to take taps.
    void Enter(int levelId, int order) {
        manager->SpawnChallengeLevel(levelId, order);
        Wait(0.4f);
    }
    engine::GameObject& Find(const std::string& name) const { return *world->FindByName(name, true); }
    bool Active(const std::string& name) const {
        engine::GameObject* go = world->FindByName(name, true);
        return go && go->activeInHierarchy();
    }
    template <class Screen>
    static bool Shown(const Screen* screen) {
        auto* canvas = screen->template GetComponent<engine::Canvas>();
        auto* group = screen->template GetComponent<engine::CanvasGroup>();
        return canvas && canvas->enabled() && group && group->interactable();
    }
    // The sent events of that name, in order.
    std::vector<EventData> Sent(const std::string& name) const {
        std::vector<EventData> out;
        for (const auto& e : sent)
            if (e.type == name) out.push_back(e);
        return out;
    }
    static int ChallengeLevelOf(const EventData& e) { return event_trace::IntParam(e, "challenge_level"); }

    RecordingFlow flow;
    ScriptedAdUtility* ads = nullptr;
    TopBarCanvasController* topBar = nullptr;
    NotificationCanvasController* banner = nullptr;
    ChallengeExitButton* exitButton = nullptr;
    ChallengeMenuCanvasController* menu = nullptr;
    ChallengeSuccessCanvas* success = nullptr;
    engine::GameObject* events = nullptr;
    CutOutMaskController* spotlight = nullptr;
    LevelManager* levels = nullptr;
    TutorialPopUpManager* tutorials = nullptr;
    ChallengeManager* manager = nullptr;
    std::vector<EventData> sent;
    bool tableSet = false;
};

}  // namespace challenge_test
