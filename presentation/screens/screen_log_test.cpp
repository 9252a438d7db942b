/*
 * Shows and hides real screens while money and gold change, then compares the log's dump with the
 * expected list. The log is created before the first show, since it records screens as they
 * appear. The last part destroys the log and shows a screen once more, to prove that its dump
 * entry and its listener went with it.
 */
#include "presentation/screen_log.h"

#include <gtest/gtest.h>

#include "engine/state_dump.h"
#include "presentation/screens/hud_screen_builder.h"
#include "presentation/screens/hud_test_support.h"
#include "presentation/screens/success_canvas_controller.h"
#include "presentation/screens/top_bar_canvas_controller.h"

namespace {

class ScreenLogTest : public hud_test::HudScreenTest {
protected:
    void TearDown() override {
        // The dump registry is shared by the whole program, so entries left here would reach the
        // next test.
        engine::StateDump::Clear();
        HudScreenTest::TearDown();
    }
};

TEST_F(ScreenLogTest, DumpsEveryShownScreenInOrderWithTheBalancesOfThatMoment) {
    auto* topBar = HudScreens::BuildTopBar(*world, root->transform());
    auto* success = HudScreens::BuildSuccess(*world, root->transform());
    auto* log = world->CreateGameObject("ScreenLog")->AddComponent<ScreenLog>();

    topBar->Show();
    currency->AddMoney(120, "test");
    currency->AddGold(3, "test");
    success->Show(nullptr, nullptr);
    success->Hide();  // hides are not listed
    currency->AddMoney(30, "test");
    topBar->Show();

    // The second row has the 120 added before it; the third has 120 + 30 = 150, while the first
    // keeps its zeros.
    const nlohmann::ordered_json expected = nlohmann::ordered_json::parse(R"([
        {"screen": "TopBarCanvasController", "money": 0, "gold": 0},
        {"screen": "SuccessCanvasController", "money": 120, "gold": 3},
        {"screen": "TopBarCanvasController", "money": 150, "gold": 3}])");
    EXPECT_EQ(engine::StateDump::Collect()[ScreenLog::DumpKey], expected);

    world->Destroy(&log->gameObject());
    // The frame lets the destruction take effect before the registry is checked.
    world->Step(kFrame);
    EXPECT_FALSE(engine::StateDump::Has(ScreenLog::DumpKey));
    topBar->Show();  // no listener left behind to write into a destroyed log
}

}  // namespace
