/*
 * Covers the enable rule, the menu's contents and navigation, running actions by path, the panel
 * tree by itself and the colour parser. The fixture builds a real world with the console switched
 * on remotely and steps one frame, so its tests begin with the menu built and the main panel
 * registered. Menu tests compare two views, the panel tree and the names registered in the engine
 * console, which must agree for the top panel. Navigation needs a world step after each Invoke
 * before the new panel can be checked.
 */
#include "dev_tools/console/vesk_debug_console.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dev_tools/console/debug_menu_actions.h"
#include "engine/debug_console.h"
#include "engine/world.h"
#include "level_play/app_state_test_support.h"

namespace {

// Each row is remote switch, list, device id and expected answer. The first row shows that the
// switch alone is enough, with both strings empty.
TEST(DebugConsoleEnableTest, TheRemoteSwitchOrAnExactIdInTheList) {
    struct Case {
        bool remote;
        const char* list;
        const char* id;
        bool enabled;
    };
    const Case cases[] = {
        {true, "", "", true},
        {false, "id-a;id-b;id-c", "id-b", true},
        {false, "id-a;id-b ;id-c", "id-b", false},  // a trailing blank is another id
        {false, "id-a;id-b;id-c", "ID-B", false},
        {false, "   ", "id-b", false},
        {false, "", "", false},
        {false, "id-a;;id-c;", "", false},  // no id never matches an empty entry
        {false, "id-a", "id-a", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VeskDebugConsole::ComputeEnabled(c.remote, c.list, c.id), c.enabled) << c.list << " / " << c.id;
}

class VeskDebugConsoleTest : public ::testing::Test {
protected:
    // The remote value has to be in place before the component is added, because Awake reads it
    // once. The step then lets the menu be built.
    void SetUp() override {
        app_state::Fresh();
        app_state::SetRemote({{"dev_console_enabled", "true"}});
        world = std::make_unique<engine::World>();
        menu = world->CreateGameObject("VeskDebugConsole")->AddComponent<VeskDebugConsole>();
        world->Step(kFrame);
    }
    void TearDown() override {
        // The world goes before the app state is restored, so its objects never meet the restored
        // state.
        world.reset();
        app_state::Restore();
    }
    engine::DebugConsole& console() { return engine::DebugConsole::Of(*world); }
    // Keeps the console's own order, so a comparison with Names checks the order as well as the
    // contents.
    std::vector<std::string> Registered() {
        std::vector<std::string> names;
        for (const auto& a : console().actions()) names.push_back(a.name);
        return names;
    }
    static std::vector<std::string> Names(const DebugMenuPanel& panel) {
        std::vector<std::string> names;
        for (const auto& a : panel.ActionList()) names.push_back(a->Name);
        return names;
    }
    // Counts the real actions of a panel and everything below it, leaving out the navigation
    // entries that the panels add themselves.
    static int Leaves(const DebugMenuPanel& panel) {
        int n = 0;
        // rfind with position 0 can match only at the start, so this is a prefix test; the bool
        // adds 0 or 1.
        for (const auto& a : panel.ActionList()) n += a->Name.rfind("-> ", 0) != 0 && a->Name != "<- Back";
        for (const auto& p : panel.SubPanelList()) n += Leaves(*p);
        return n;
    }

    static constexpr float kFrame = 1.f / 60.f;
    std::unique_ptr<engine::World> world;
    VeskDebugConsole* menu = nullptr;
};

TEST_F(VeskDebugConsoleTest, TheMainPanelShowsOneEntryAGroupAndOnlyItsActionsAreRegistered) {
    ASSERT_TRUE(menu->IsDebugConsoleEnabled());
    // The main panel has no "<- Back", unlike its sub-panels, which are checked for it further
    // down.
    const std::vector<std::string> groups = {"-> 1.Level",    "-> 2.Currency",     "-> 3.Progression", "-> 4.Creative",
                                             "-> 5.Utility",  "-> 6.Monetization", "-> 7.Game",        "-> 8.Performance"};
    EXPECT_EQ(Names(*menu->MainPanel()), groups);
    EXPECT_EQ(Registered(), groups);
    // By group the actions are 5 + 5 + 1 + 11 + 5 + 6 + 4 + 5 = 42. Adding a menu action means
    // raising this number.
    EXPECT_EQ(Leaves(*menu->MainPanel()), 42);
    const DebugMenuPanel* creative = menu->MainPanel()->SubPanel("4.Creative");
    ASSERT_NE(creative, nullptr);
    EXPECT_EQ(Names(*creative),
              (std::vector<std::string>{"<- Back", "-> Set Bg Color", "ShowUis", "HideUis", "Camera Editor"}));
    for (const auto& p : menu->MainPanel()->SubPanelList()) EXPECT_EQ(Names(*p).front(), "<- Back") << p->name();
    EXPECT_EQ(console().GetInt(VeskDebugConsole::LevelVariable), 1);
    EXPECT_EQ(console().GetText(VeskDebugConsole::ColorVariable), "#FFFFF");
}

TEST_F(VeskDebugConsoleTest, EnteringAndLeavingPanelsTakesEffectOnTheNextFrame) {
    // Invoke finds only registered names, so its result also proves that the entry is on show.
    ASSERT_TRUE(console().Invoke("-> 4.Creative"));
    EXPECT_EQ(menu->TopPanel()->name(), "MainPanel") << "not before the next frame";
    world->Step(kFrame);
    EXPECT_EQ(menu->TopPanel()->name(), "4.Creative");
    EXPECT_EQ(Registered(), Names(*menu->TopPanel())) << "only the top panel's actions";
    ASSERT_TRUE(console().Invoke("-> Set Bg Color"));
    world->Step(kFrame);
    EXPECT_EQ(menu->TopPanel()->name(), "Set Bg Color");
    // Two levels down, it takes two separate backs with a step after each to reach the main panel.
    ASSERT_TRUE(console().Invoke("<- Back"));
    world->Step(kFrame);
    ASSERT_TRUE(console().Invoke("<- Back"));
    world->Step(kFrame);
    EXPECT_EQ(menu->TopPanel()->name(), "MainPanel");
    EXPECT_EQ(Registered().size(), 8u);
    // False because the name is not registered there, so PopPanel is not even reached.
    EXPECT_FALSE(console().Invoke("<- Back")) << "the main panel has no way back";
}

TEST_F(VeskDebugConsoleTest, APathRunsItsActionWhereverTheMenuStandsAndNamesWhatIsMissing) {
    // Sets the value the entry reads when it runs; the saved pref below shows that the colour went
    // all the way through.
    console().SetValue(VeskDebugConsole::ColorVariable, "#0000FF");
    EXPECT_EQ(menu->RunPath("4.Creative/Set Bg Color/With Color Code(ex:#FFFFFF)"), "");
    EXPECT_EQ(VeskPrefAdapter::GetString(VeskDebugConsole::HexColorPref, ""), "#0000FF");
    // "4.Creative" is found and "Nope" is not, so the message names the missing part and not the
    // whole path alone.
    EXPECT_EQ(menu->RunPath("4.Creative/Nope/Green"), "no menu panel \"Nope\" in \"4.Creative/Nope/Green\"");
    EXPECT_EQ(menu->RunPath("1.Level/Fly"), "no action \"Fly\" in \"1.Level/Fly\"");
    EXPECT_EQ(menu->RunPath("6.Monetization/Remove Ads"), "");
    EXPECT_EQ(VeskPrefAdapter::GetInt("PASS_REWARDED_ENABLED", 0), 1) << "removing ads passes rewarded ads too";
}

TEST(DebugMenuPanelTest, PathsMakeTheirPanelsOnceAndRemovingWalksWithoutMaking) {
    // A null manager will do here, as no navigation entry is run.
    DebugMenuPanel root("Root", nullptr);
    auto a = std::make_shared<DebugMenuAction>(DebugMenuAction{"A/B/one", [] {}});
    auto b = std::make_shared<DebugMenuAction>(DebugMenuAction{"A/two", [] {}});
    root.AddAction(a);
    root.AddAction(b);
    // Both paths begin with "A", and the second reuses the panel made by the first.
    ASSERT_EQ(root.SubPanelList().size(), 1u);
    const DebugMenuPanel* panelA = root.SubPanel("A");
    ASSERT_NE(panelA, nullptr);
    EXPECT_EQ(a->Name, "one") << "the action keeps its last part";
    ASSERT_EQ(panelA->ActionList().size(), 3u);  // back, -> B, two
    EXPECT_EQ(panelA->ActionList()[2], b);
    auto missing = std::make_shared<DebugMenuAction>(DebugMenuAction{"X/gone", [] {}});
    root.RemoveAction(missing);
    EXPECT_EQ(root.SubPanelList().size(), 1u) << "removing makes no panel";
    // AddAction shortened the name, so the walk has no panel part to follow and stays in the root,
    // which does not hold b. Panel "A" keeps its three entries.
    root.RemoveAction(b);  // its name is "two" now: it is looked for in the root
    EXPECT_EQ(panelA->ActionList().size(), 3u);
}

TEST(DebugConsoleColourTest, HtmlCodesAndNamesParseAndTheRestDoesNot) {
    struct Case {
        const char* text;
        bool parses;
        glm::vec4 colour;
    };
    const Case cases[] = {
        {"#00B140", true, {0.f, 177.f / 255.f, 64.f / 255.f, 1.f}},
        {"#FFF", true, {1.f, 1.f, 1.f, 1.f}},
        {"#0000FF80", true, {0.f, 0.f, 1.f, 128.f / 255.f}},
        {"#F008", true, {1.f, 0.f, 0.f, 136.f / 255.f}},
        {"blue", true, {0.f, 0.f, 1.f, 1.f}},
        {"#FFFFF", false, {}},
        {"#GG0000", false, {}},
        {"", false, {}},
        {"00FF00", false, {}},
    };
    for (const auto& c : cases) {
        auto got = debug_menu::ParseHtmlColor(c.text);
        ASSERT_EQ(got.has_value(), c.parses) << c.text;
        // A text that rightly fails to parse has no channels to compare.
        if (!got) continue;
        for (int i = 0; i < 4; ++i) EXPECT_NEAR((*got)[i], c.colour[i], 1e-4f) << c.text << " channel " << i;
    }
}

}  // namespace
