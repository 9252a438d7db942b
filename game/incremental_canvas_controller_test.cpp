#include "merge_board/incremental/incremental_canvas_controller.h"

#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/ui_button.h"
#include "foundation/remote_config_utility.h"
#include "game/flow_test_support.h"
#include "merge_board/incremental/incremental_button_setter.h"
#include "presentation/screen_parts.h"

namespace {

class IncrementalScreenTest : public flow_test::FlowTest {};

TEST_F(IncrementalScreenTest, TheThrowButtonStartsTheThrow) {
    StartGame();
    Wait(0.5f);
    int clicks = 0;
    tokens += Drovmark::onEventRecorded.Subscribe([&](const EventData& e) {
        if (e.type == "throw_button_clicked") ++clicks;
    });
    engine::GameObject* thrower = world->FindByName(IncrementalCanvasController::ThrowButtonName);
    ASSERT_NE(thrower, nullptr);
    engine::Input::TapAt(engine::Input::ScreenCenterOf(*thrower));
    world->StepFrames(3, kFrame);
    EXPECT_EQ(gm->CurrentGameState(), GameManager::GameStates::Throw);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(flow_test::Shown(Screen_<IncrementalCanvasController>())) << "the throw hides the buy screen";
}

TEST_F(IncrementalScreenTest, TheRemoteVersionPicksItsLayoutAndAnUnknownOneTheFirst) {
    struct Case {
        const char* remote;  // null: the default 0
        int shown;           // index of the layout shown
    };
    const Case cases[] = {{nullptr, 1}, {"2", 0}, {"7", 2}, {"9", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remote ? c.remote : "default");
        RemoteConfig::GetInstance().Clear();
        if (c.remote)
            RemoteConfig::GetInstance().SetValues(
                {{RemoteConfigUtility::GetInstance().GetDrovmarkKey(RemoteKey::INCREMENTAL_VERSION, true), c.remote}});
        engine::World& w = *world;
        engine::GameObject* root = w.CreateGameObject("Canvas");
        engine::GameObject* go = ScreenParts::HiddenScreenObject(w, root->transform(), "IncrementalCanvas");
        go->SetActive(false);
        auto* screen = go->AddComponent<IncrementalCanvasController>();
        std::vector<IncrementalCanvasController::IncrementalButtonVersion> versions;
        for (int v : {2, 0, 7}) {
            IncrementalCanvasController::IncrementalButtonVersion version;
            version.Version = v;
            version.Parent = w.CreateGameObject("Layout" + std::to_string(v), &go->transform());
            version.ThrowButton = ScreenParts::AddButton(w, version.Parent->transform(), "Throw" + std::to_string(v),
                                                         {0.f, 0.f}, {100.f, 100.f}, "", glm::vec4(1.f));
            versions.push_back(std::move(version));
        }
        screen->SetButtonVersions(std::move(versions));
        go->SetActive(true);
        const int wanted = c.remote ? std::stoi(c.remote) : 0;
        EXPECT_EQ(screen->versionNumber(), wanted);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(screen->versions()[size_t(i)].Parent->activeSelf(), i == c.shown) << i;
        EXPECT_EQ(screen->GetThrowButton(), screen->versions()[size_t(c.shown)].ThrowButton.get());
    }
}

}  // namespace
