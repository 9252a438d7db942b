/*
 * Tests the console view in a real world, with the console and the view on one object. Each test
 * calls Make to choose whether the device has the console, injects keys or presses buttons, steps
 * frames so that Update sees them, and then checks the view or the console's variables.
 */
#include "dev_tools/console/debug_console_view.h"

#include <gtest/gtest.h>

#include <memory>

#include "dev_tools/console/vesk_debug_console.h"
#include "engine/debug_console.h"
#include "engine/keyboard.h"
#include "engine/ui_button.h"
#include "engine/world.h"
#include "level_play/app_state_test_support.h"

namespace {

class DebugConsoleViewTest : public ::testing::Test {
protected:
    void Make(bool enabled) {
        app_state::Fresh();
        // The remote flag is in place before the world and its components are made, so they start
        // under the chosen setting.
        app_state::SetRemote({{"dev_console_enabled", enabled ? "true" : "false"}});
        world = std::make_unique<engine::World>();
        auto* go = world->CreateGameObject("VeskDebugConsole");
        go->AddComponent<VeskDebugConsole>();
        view = go->AddComponent<DebugConsoleView>();
        Step();
    }
    void TearDown() override {
        // The world goes first, so its objects are torn down while the test's app state still
        // stands.
        world.reset();
        app_state::Restore();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(1.f / 60.f);
    }
    void Press(const std::string& name) {
        engine::GameObject* go = world->FindByName(name);
        // A failed assertion leaves only this helper, which avoids the null object; the calling
        // test carries on.
        ASSERT_NE(go, nullptr) << name;
        go->GetComponent<engine::Button>()->onClick.Invoke();
    }

    std::unique_ptr<engine::World> world;
    DebugConsoleView* view = nullptr;
};

TEST_F(DebugConsoleViewTest, TheKeyOpensThePanelWhoseButtonsRunItsActions) {
    Make(true);
    EXPECT_FALSE(view->isOpen());
    engine::Keyboard::InjectKeyDown(engine::Key::Backquote);
    Step();
    ASSERT_TRUE(view->isOpen());
    Press("Console: -> 4.Creative");
    // The press only changes the console. The buttons are replaced in a later Update, so frames
    // must pass before looking them up.
    Step(2);
    EXPECT_NE(world->FindByName("Console: Camera Editor"), nullptr) << "the entered panel's actions are shown";
    EXPECT_EQ(world->FindByName("Console: -> 1.Level"), nullptr);
    engine::Keyboard::InjectKeyDown(engine::Key::Backquote);
    Step();
    EXPECT_FALSE(view->isOpen());
}

TEST_F(DebugConsoleViewTest, ATappedVariableTakesTypedTextOnReturn) {
    Make(true);
    view->SetOpen(true);
    // SetOpen shows the canvas, but the variable buttons do not exist until Update has rebuilt
    // them.
    Step();
    Press("ConsoleVariable: Level");
    // Text and Return fall in the same frame: Type appends "1", skips the backquote, appends "2"
    // and then submits "12".
    engine::Keyboard::InjectText("1`2");
    engine::Keyboard::InjectKeyDown(engine::Key::Return);
    Step();
    EXPECT_EQ(engine::DebugConsole::Of(*world).GetInt(VeskDebugConsole::LevelVariable), 12) << "the key's own character is not typed";
    EXPECT_TRUE(view->editing().empty());
}

TEST_F(DebugConsoleViewTest, OffForTheDeviceTheKeyOpensNothing) {
    Make(false);
    engine::Keyboard::InjectKeyDown(engine::Key::Backquote);
    Step();
    EXPECT_FALSE(view->isOpen());
}

}  // namespace
