/*
 * Checks the buy screen from two sides. In the running game, a tap on the throw button has to
 * reach the game state and the event stream, and the parts of the buy button are measured as
 * screen rectangles. On a screen put together by hand, the remote version has to pick one of three
 * layouts. That second setup depends on its order: remote value first, then the inactive screen
 * with its layouts, and activation last.
 */
#include "merge_board/incremental/incremental_canvas_controller.h"

#include <gtest/gtest.h>

#include <iterator>

#include "engine/input.h"
#include "engine/rect_transform.h"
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
    // Subscribed before the tap, so the count covers the whole press and a button that reports
    // twice fails the test.
    tokens += Drovmark::onEventRecorded.Subscribe([&](const EventData& e) {
        if (e.type == "throw_button_clicked") ++clicks;
    });
    engine::GameObject* thrower = world->FindByName(IncrementalCanvasController::ThrowButtonName);
    ASSERT_NE(thrower, nullptr);
    engine::Input::TapAt(engine::Input::ScreenCenterOf(*thrower));
    // The tap is only injected input; its effects are read after the world has stepped through
    // these frames.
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
    // The index follows the order in which the layouts are added below, 2, 0, 7, and not their
    // numbers. So the default 0 is at index 1, "2" at 0 and "7" at 2, while "9" matches none and
    // falls back to index 0.
    const Case cases[] = {{nullptr, 1}, {"2", 0}, {"7", 2}, {"9", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remote ? c.remote : "default");
        // Drops the values of the previous case, and the null case needs it to read the default.
        RemoteConfig::GetInstance().Clear();
        if (c.remote)
            RemoteConfig::GetInstance().SetValues(
                {{RemoteConfigUtility::GetInstance().GetDrovmarkKey(RemoteKey::INCREMENTAL_VERSION, true), c.remote}});
        engine::World& w = *world;
        engine::GameObject* root = w.CreateGameObject("Canvas");
        engine::GameObject* go = ScreenParts::HiddenScreenObject(w, root->transform(), "IncrementalCanvas");
        // Kept inactive while the component is added and its layouts are handed over, so that
        // activation below finds the complete list.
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
        // The controller reports the version asked for even when no layout has it: "9" gives 9
        // although layout 2 is shown.
        const int wanted = c.remote ? std::stoi(c.remote) : 0;
        EXPECT_EQ(screen->versionNumber(), wanted);
        // Looks at all three layouts, so one left active beside the chosen one fails as well.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(screen->versions()[size_t(i)].Parent->activeSelf(), i == c.shown) << i;
        EXPECT_EQ(screen->GetThrowButton(), screen->versions()[size_t(c.shown)].ThrowButton.get());
    }
}

// The buy button's parts each keep their own place on it: the level, the bar, the next
// hook and the price with its money icon neither overlap nor leave the button.
TEST_F(IncrementalScreenTest, TheBuyButtonsPartsStayApartOnIt) {
    StartGame();
    Wait(0.5f);
    auto rectOf = [&](const char* name) {
        engine::GameObject* go = world->FindByName(name, true);
        EXPECT_NE(go, nullptr) << name;
        return go ? go->GetComponent<engine::RectTransform>()->GetScreenRect() : engine::Rect{};
    };
    const engine::Rect button = rectOf(IncrementalCanvasController::BuyHarpoonButtonName);
    const char* parts[] = {"BuyHarpoonLevelText", "BuyHarpoonBar", "BuyHarpoonHookIcon", "BuyHarpoonMoneyIcon",
                           "BuyHarpoonMoneyText"};
    // Parts may run into each other by up to half a unit: if one ends at 100.4 and the next starts
    // at 100, then 100 < 99.9 is false and they count as apart.
    auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.max().x - 0.5f && b.x < a.max().x - 0.5f && a.y < b.max().y - 0.5f && b.y < a.max().y - 0.5f;
    };
    for (size_t i = 0; i < std::size(parts); ++i) {
        const engine::Rect r = rectOf(parts[i]);
        // The same half unit of slack is allowed past each edge of the button.
        EXPECT_TRUE(r.x >= button.x - 0.5f && r.max().x <= button.max().x + 0.5f && r.y >= button.y - 0.5f &&
                    r.max().y <= button.max().y + 0.5f)
            << parts[i] << " leaves the button";
        for (size_t j = i + 1; j < std::size(parts); ++j) {
            EXPECT_FALSE(overlap(r, rectOf(parts[j]))) << parts[i] << " overlaps " << parts[j];
        }
    }
}

}  // namespace
