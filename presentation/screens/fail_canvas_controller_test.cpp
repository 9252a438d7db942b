#include "presentation/screens/fail_canvas_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "presentation/screen_test_support.h"

namespace {

void Press(FailCanvasController& fail, screen_test::ScreenFixture& screens) {
    engine::Input::TapAt(engine::Input::ScreenCenterOf(fail.actionButton()->gameObject()));
    screens.Wait(0.04f);
}

// The button runs the action of the latest Show while the screen is still up, then hides it.
TEST(FailScreen, TheButtonRunsTheLatestActionThenHides) {
    screen_test::ScreenFixture screens;
    auto* fail = FailCanvasController::Create(screens.world, screens.root->transform());
    std::vector<std::string> calls;
    fail->Show([&] { calls.push_back("first"); });
    fail->Show([&] {
        calls.push_back(screen_test::StateOf(*fail).interactable ? "retry while shown" : "retry after hide");
    });
    screens.Wait(0.4f);
    Press(*fail, screens);
    screens.Wait(0.4f);
    EXPECT_EQ(calls, std::vector<std::string>{"retry while shown"});
    EXPECT_FALSE(screen_test::StateOf(*fail).canvasOn);

    // Without an action the button only hides; hiding runs nothing stored.
    fail->Show(nullptr);
    screens.Wait(0.4f);
    Press(*fail, screens);
    screens.Wait(0.4f);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(screen_test::StateOf(*fail).canvasOn);
}

}  // namespace
