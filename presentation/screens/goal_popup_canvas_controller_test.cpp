#include "presentation/screens/goal_popup_canvas_controller.h"

#include <gtest/gtest.h>

#include "engine/input.h"
#include "presentation/screen_test_support.h"

namespace {

class GoalPopupTest : public ::testing::Test {
protected:
    GoalPopupTest() { popup = GoalPopupCanvasController::Create(screens.world, screens.root->transform()); }

    void Press() {
        engine::Input::TapAt(engine::Input::ScreenCenterOf(popup->skipButton()->gameObject()));
        // Down in the next frame, up in the one after.
        screens.world.Step(0.02f);
        screens.world.Step(0.02f);
    }

    screen_test::ScreenFixture screens;
    GoalPopupCanvasController* popup = nullptr;
};

TEST_F(GoalPopupTest, TheGoalTextCountsBoxes) {
    struct Case {
        int goal;
        const char* text;
        const char* plain;
    };
    const Case cases[] = {
        {1, "<color=#88869BFF>Collect minimum</color>\n<color=#E95858FF>1 box</color>", "Collect minimum\n1 box"},
        {2, "<color=#88869BFF>Collect minimum</color>\n<color=#E95858FF>2 boxes</color>", "Collect minimum\n2 boxes"},
        {3, "<color=#88869BFF>Collect minimum</color>\n<color=#E95858FF>3 boxes</color>", "Collect minimum\n3 boxes"},
        {0, "<color=#88869BFF>Collect minimum</color>\n<color=#E95858FF>0 boxes</color>", "Collect minimum\n0 boxes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goal);
        popup->Show(4, c.goal, nullptr);
        EXPECT_EQ(popup->goalCountText()->text(), c.text);
        EXPECT_EQ(popup->goalCountText()->PlainText(), c.plain);
    }
}

TEST_F(GoalPopupTest, PopsInAndStaysUntilPressed) {
    popup->Show(1, 2, nullptr);
    EXPECT_EQ(popup->transform().localScale().x, 0.f);
    screens.Wait(GoalPopupCanvasController::ScaleDuration + 0.02f);
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, 1.f);
    screens.Wait(10.f);
    EXPECT_TRUE(screen_test::StateOf(*popup).canvasOn);
}

// The press hides the pop-up and goes on with the level once; a second quick press finds
// the button dead.
TEST_F(GoalPopupTest, APressHidesAndGoesOnOnce) {
    std::vector<std::string> calls;
    popup->Show(1, 2, [&] {
        // The pop-up is already on its way out when the level goes on.
        EXPECT_FALSE(screen_test::StateOf(*popup).interactable);
        calls.push_back("goal done");
    });
    screens.Wait(0.4f);  // faded in: taps reach the button
    Press();
    EXPECT_EQ(calls, std::vector<std::string>{"goal done"});
    EXPECT_FALSE(popup->skipButton()->interactable());
    Press();
    screens.Wait(0.4f);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(screen_test::StateOf(*popup).canvasOn);

    // The next level's pop-up works again, with its own continuation only.
    popup->Show(2, 1, [&] { calls.push_back("next goal done"); });
    screens.Wait(0.4f);
    Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"goal done", "next goal done"}));
}

}  // namespace
