// The spotlight: where its finger and background go, the one tap it lets through to the
// control under the cut-out, and what it does to board dragging.
#include "presentation/tutorials/cut_out_mask_controller.h"

#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/rect_transform.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "foundation/game_session.h"
#include "presentation/screen_parts.h"
#include "presentation/screen_points.h"
#include "presentation/screen_test_support.h"
#include "presentation/tutorials/tap_image.h"
#include "presentation/vesk_event_system.h"

namespace {

// Each test gets its own screens, an event system and a hidden spotlight. The event system's
// instance field outlives a single test, so it is reset both before the set-up and after the test.
class CutOutMaskTest : public ::testing::Test {
protected:
    CutOutMaskTest() {
        VeskEventSystem::ResetInstanceField();
        auto* go = screens.world.CreateGameObject("EventSystem");
        auto* module = go->AddComponent<VeskTouchInputModule>();
        go->AddComponent<VeskEventSystem>()->SetInputModule(module);
        mask = CutOutMaskController::Create(screens.world, screens.root->transform());
        screens.world.Step(0.02f);
    }
    ~CutOutMaskTest() override { VeskEventSystem::ResetInstanceField(); }

    engine::Button* AddButton(const char* name, glm::vec2 pos) {
        engine::Button* b = ScreenParts::AddButton(screens.world, screens.root->transform(), name, pos, {300.f, 140.f},
                                                   "", {1.f, 1.f, 1.f, 1.f});
        return b;
    }
    void Tap(glm::vec2 p) {
        engine::Input::TapAt(p);
        // One tap through the spotlight takes several steps: the tap area's click, the synthetic
        // tap in the next input step, and the return of blocking. Four steps let all of it finish
        // before a test counts clicks.
        for (int i = 0; i < 4; ++i) screens.world.Step(0.02f);
    }

    screen_test::ScreenFixture screens;
    CutOutMaskController* mask = nullptr;
};

TEST_F(CutOutMaskTest, TheFingerSitsAtTheCutOutsRightBottomCornerAndTheBackgroundCoversTheScreen) {
    struct Case {
        glm::vec2 size, pivot, position, finger;
    };
    // The expected finger is the right-bottom corner plus FingerOffset (35, 60). In the first case
    // the corner is 500 + 0.5 * 200 = 600 and 800 - 0.5 * 100 = 750; in the third the pivot (1, 0)
    // is that corner, so it equals the position.
    const Case cases[] = {
        {{200.f, 100.f}, {0.5f, 0.5f}, {500.f, 800.f}, {600.f + 35.f, 750.f + 60.f}},
        {{300.f, 80.f}, {0.f, 1.f}, {100.f, 200.f}, {400.f + 35.f, 120.f + 60.f}},
        {{120.f, 120.f}, {1.f, 0.f}, {900.f, 300.f}, {900.f + 35.f, 300.f + 60.f}},
    };
    mask->Show();
    for (const Case& c : cases) {
        mask->SetMask(c.position, std::nullopt, c.size, c.pivot, true, false);
        const TapImage* tap = mask->parts().tapImage;
        ASSERT_TRUE(tap->gameObject().activeSelf());
        const glm::vec2 at = ScreenPoints::PivotOf(*tap->GetComponent<engine::RectTransform>());
        EXPECT_NEAR(at.x, c.finger.x, 0.01f);
        EXPECT_NEAR(at.y, c.finger.y, 0.01f);
        // The tap area lies exactly over the cut-out.
        const engine::Rect hole = mask->parts().mask->rectTransform()->GetScreenRect();
        const engine::Rect area = mask->parts().maskButton->GetComponent<engine::RectTransform>()->GetScreenRect();
        // The left edge lies the pivot's share of the width before the position: in the third case
        // 900 - 1 * 120 = 780.
        EXPECT_NEAR(hole.x, c.position.x - c.pivot.x * c.size.x, 0.01f);
        EXPECT_NEAR(hole.width, c.size.x, 0.01f);
        EXPECT_NEAR(area.x, hole.x, 0.01f);
        EXPECT_NEAR(area.y, hole.y, 0.01f);
        EXPECT_NEAR(area.height, hole.height, 0.01f);
        // These follow from the screen alone, 1080 by 1920 here, so they are the same for every
        // case: half of it, and 1.2 times it.
        EXPECT_EQ(mask->backgroundCenter(), glm::vec2(540.f, 960.f));
        EXPECT_EQ(mask->backgroundSize(), glm::vec2(1296.f, 2304.f));
    }
    mask->SetEnableTapImage(false, false);
    EXPECT_FALSE(mask->parts().tapImage->gameObject().activeSelf());
}

// A tap on the cut-out clicks the control under it exactly once; taps elsewhere reach
// nothing, and a spotlight that does not pass taps lets none through.
TEST_F(CutOutMaskTest, ATapOnTheCutOutGivesTheButtonBelowExactlyOneClick) {
    // Both buttons are 300 wide with centres 520 apart, so a cut-out that fits one leaves 220
    // points before the other.
    engine::Button* below = AddButton("ThrowButton", {260.f, -760.f});
    engine::Button* beside = AddButton("BuyHarpoonButton", {-260.f, -760.f});
    int belowClicks = 0, besideClicks = 0;
    below->onClick.AddListener([&] { ++belowClicks; });
    beside->onClick.AddListener([&] { ++besideClicks; });
    const auto* rect = below->GetComponent<engine::RectTransform>();
    mask->Show();
    screens.world.Step(0.02f);
    // The cut-out takes the button's own rectangle and pivot, so it covers the button exactly.
    mask->SetMask(ScreenPoints::PivotOf(*rect), std::nullopt, rect->rect().size(), rect->pivot(), false, false);

    // This tap lands on the spotlight's tap area; the click counted on the button comes from the
    // synthetic tap that Click sends.
    Tap(engine::Input::ScreenCenterOf(below->gameObject()));
    EXPECT_EQ(belowClicks, 1);
    // Coming after a tap that was let through, this also shows that blocking has returned.
    Tap(engine::Input::ScreenCenterOf(beside->gameObject()));
    EXPECT_EQ(besideClicks, 0) << "outside the cut-out the spotlight takes the tap";
    EXPECT_EQ(belowClicks, 1);

    // The tap area still takes the tap but Click returns at once, so the count stays at 1.
    mask->m_clickable = false;
    Tap(engine::Input::ScreenCenterOf(below->gameObject()));
    EXPECT_EQ(belowClicks, 1);

    mask->Hide();
    screens.world.Step(0.02f);
    Tap(engine::Input::ScreenCenterOf(beside->gameObject()));
    EXPECT_EQ(besideClicks, 1) << "a hidden spotlight blocks nothing";
}

// The sprite form holds dragging off; hiding puts back what was there before, even when
// another screen had turned it off. The image form leaves dragging alone.
TEST_F(CutOutMaskTest, HidingPutsDraggingBackAsItWasBeforeTheSpotlight) {
    GameSession& session = GameSession::Of(screens.world);
    engine::Image* target = ScreenParts::AddImage(screens.world, screens.root->transform(), "ExitButton", {0.f, 0.f},
                                                  {200.f, 90.f}, {1.f, 1.f, 1.f, 1.f}, "exit");
    struct Case {
        bool imageForm;
        bool dragBefore;
        bool dragWhileShown;
    };
    // The columns are image form, dragging before, dragging while shown. The second row shows that
    // Hide restores the old value and does not simply turn dragging on; the last two expect no
    // change at any point.
    const Case cases[] = {{false, true, false}, {false, false, false}, {true, true, true}, {true, false, false}};
    for (const Case& c : cases) {
        session.SetDragEnable(c.dragBefore);
        mask->Show();
        if (c.imageForm)
            mask->SetMask({400.f, 400.f}, *target, true, true);
        else {
            mask->SetMask({400.f, 400.f}, std::nullopt, glm::vec2(100.f), std::nullopt, false, false);
            // The second call finds dragging already held off. If it saved the state again, the
            // first row would end with dragging off and fail after Hide.
            mask->SetMask({420.f, 400.f}, std::nullopt, glm::vec2(100.f), std::nullopt, false, false);
        }
        EXPECT_EQ(session.IsDragEnable(), c.dragWhileShown) << c.imageForm << c.dragBefore;
        mask->Hide();
        EXPECT_EQ(session.IsDragEnable(), c.dragBefore) << c.imageForm << c.dragBefore;
    }
    // The image form takes the image's size and pivot and sprite.
    mask->SetMask({400.f, 400.f}, *target, false, false);
    // The spotlight is hidden by now, yet the fields are still set. The size equals the image's
    // 200 by 90 because the size offset is zero.
    EXPECT_EQ(mask->maskSize(), glm::vec2(200.f, 90.f));
    EXPECT_EQ(mask->parts().mask->sprite(), "exit");
}

}  // namespace
