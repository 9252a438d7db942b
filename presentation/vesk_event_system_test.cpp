/*
 * Checks that a synthetic tap becomes one logged click on the control under it, and that a newer
 * touch module displaces an older one. Both tests step the world before they look at the result.
 */
#include "presentation/vesk_event_system.h"

#include <gtest/gtest.h>

#include "presentation/screen_parts.h"
#include "presentation/screen_test_support.h"

namespace {

// The spotlight's synthetic tap: a whole click on the control under the point, in one frame.
TEST(VeskEventSystem, AClickReachesTheControlUnderThePointInOneFrame) {
    screen_test::ScreenFixture screens;
    screen_test::LogCapture log;
    engine::Button* button = ScreenParts::AddButton(screens.world, screens.root->transform(), "ThrowButton",
                                                    {0.f, -600.f}, {300.f, 140.f}, "THROW", {1.f, 1.f, 1.f, 1.f});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    auto* go = screens.world.CreateGameObject("EventSystem");
    auto* module = go->AddComponent<VeskTouchInputModule>();
    auto* events = go->AddComponent<VeskEventSystem>();
    events->SetInputModule(module);
    VeskEventSystem::ResetInstanceField();
    ASSERT_EQ(VeskEventSystem::Current(), events);

    // The point comes from the button itself, so the test does not repeat the layout numbers
    // above.
    events->Click(engine::Input::ScreenCenterOf(button->gameObject()));
    screens.world.Step(0.02f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.Messages(engine::LogType::Info).back(), "Vesk ThrowButton");

    // A tap beside every control clicks nothing.
    events->Click({5.f, 5.f});
    // A miss is logged too, with null in place of a control's name, so the last message changes
    // while the count stays at 1.
    screens.world.Step(0.02f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.Messages(engine::LogType::Info).back(), "Vesk null");
}

// After one step the older module's whole object is gone, not just the component, so finding it by
// name gives null.
TEST(VeskEventSystem, OnlyTheNewestInputModuleStays) {
    screen_test::ScreenFixture screens;
    auto* old = screens.world.CreateGameObject("OldEventSystem");
    old->AddComponent<VeskTouchInputModule>();
    auto* fresh = screens.world.CreateGameObject("EventSystem");
    fresh->AddComponent<VeskTouchInputModule>();
    screens.world.Step(0.02f);
    EXPECT_EQ(screens.world.FindByName("OldEventSystem"), nullptr);
    EXPECT_NE(screens.world.FindByName("EventSystem"), nullptr);
}

}  // namespace
