/*
 * Checks the screen registry from both sides: how Get and Preload find, keep and forget screens,
 * and how the remote switches decide which may show. Most tests build a small canvas through
 * ScreenFixture, reach screens by class, then move, destroy or hide them to tell a kept handle
 * from a new search. Captured log lines show which names the registry works out for a screen type.
 * Remote values and the registry instance are shared state, so tests that build their own world
 * set or clear them first.
 */
#include "presentation/ui_manager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "presentation/screen_test_support.h"

// Screens outside any namespace: their names are read without the demangler, except a
// template's.
struct PlainNamedScreen : CanvasController {};
// Mangled as 13Plain_Screen2. The underscore and the final digit both have to pass as part of a
// plain name.
struct Plain_Screen2 : CanvasController {};
// TemplatedScreen<int> is mangled as 15TemplatedScreenIiE. Text goes on after the 15 counted
// characters, so the plain reading gives up and the demangler takes over.
template <class T>
struct TemplatedScreen : CanvasController {};

namespace {

using namespace screen_kinds;
using screen_test::LogCapture;
using screen_test::ScreenFixture;
using screen_test::StateOf;

class UiManagerTest : public ::testing::Test, public ScreenFixture {};

TEST_F(UiManagerTest, GetFindsAHiddenScreenUnderTheRootAndKeepsIt) {
    auto* coin = Add<CoinOfferCanvasController>("CoinOffer", false);
    EXPECT_EQ(UiManager::Get<CoinOfferCanvasController>(), coin);
    // A search skips inactive objects, so the second Get can succeed only through the kept handle.
    coin->gameObject().SetActive(false);
    EXPECT_EQ(UiManager::Get<CoinOfferCanvasController>(), coin) << "cached while it lives";
}

// Three top bars lie under the root: one below an inactive object, one inside a panel and one
// added last. The search has to return the one in the panel.
TEST_F(UiManagerTest, TheSearchIsDepthFirstAndSkipsInactiveObjects) {
    engine::GameObject* off = world.CreateGameObject("Off", &root->transform());
    Add<TopBarCanvasController>("UnderOff", false, &off->transform());
    off->SetActive(false);
    engine::GameObject* panel = world.CreateGameObject("Panel", &root->transform());
    auto* deep = Add<TopBarCanvasController>("Deep", false, &panel->transform());
    // This one comes after Panel, so a search that went level by level, and not depth first, would
    // return it instead of Deep.
    Add<TopBarCanvasController>("Later", false);
    // Created without a parent, so it is in the world but not under the canvas root.
    world.CreateGameObject("Outside")->AddComponent<SkipLevelCanvasController>();

    EXPECT_EQ(UiManager::Get<TopBarCanvasController>(), deep);
    EXPECT_EQ(UiManager::Get<SkipLevelCanvasController>(), nullptr) << "only the canvas root's subtree counts";
}

// Each class asked for has its own entry. Asking for the base stores the wide bar under the base's
// key; asking for WideTopBar then searches again and stores the same screen under its own.
TEST_F(UiManagerTest, TheKeyIsTheClassAskedFor) {
    auto* wide = Add<WideTopBar>("Wide", false);
    EXPECT_EQ(UiManager::Get<TopBarCanvasController>(), wide) << "a subclass answers for its base";
    EXPECT_EQ(UiManager::Get<WideTopBar>(), wide);
}

TEST_F(UiManagerTest, AMissIsReportedOnEveryCall) {
    LogCapture logs;
    Add<CoinOfferCanvasController>("CoinOffer", false);
    EXPECT_EQ(UiManager::Get<MissingScreen>(), nullptr);
    EXPECT_EQ(UiManager::Get<MissingScreen>(), nullptr);
    // One report for each of the two calls, with the namespace in the name.
    const std::vector<std::string> miss(2, "UI Not Exist screen_kinds::MissingScreen");
    EXPECT_EQ(logs.Messages(engine::LogType::Exception), miss);

    // The two misses left no entry behind, so a screen added afterwards is found by a new search.
    auto* late = Add<MissingScreen>("Late", false);
    EXPECT_EQ(UiManager::Get<MissingScreen>(), late) << "a miss is not cached";
}

// Preload runs the same search as GetUi but leaves out the report, so the log has to stay empty
// even for the missing class.
TEST_F(UiManagerTest, APreloadKeepsWhatGetWouldFindAndIsSilentOnAMiss) {
    LogCapture logs;
    auto* top = Add<TopBarCanvasController>("Top", false);
    UiManager::Instance()->Preload<TopBarCanvasController>();
    UiManager::Instance()->Preload<MissingScreen>();
    EXPECT_TRUE(logs.Messages(engine::LogType::Exception).empty());
    // Out of a search's reach now: only the kept handle still finds it.
    engine::GameObject* off = world.CreateGameObject("Off", &root->transform());
    off->SetActive(false);
    // Moving the bar under an inactive object hides it from a search without destroying it.
    top->transform().SetParent(&off->transform());
    EXPECT_EQ(UiManager::Get<TopBarCanvasController>(), top);
    auto* late = Add<MissingScreen>("Late", false);
    EXPECT_EQ(UiManager::Get<MissingScreen>(), late) << "a miss is not kept";
}

// Covers both stages of destruction. In the same frame the handle may still resolve, so GetUi also
// checks IsDestroying; after the step the screen is gone. The first miss also drops the cached
// entry, which leaves the way free for the second screen.
TEST_F(UiManagerTest, ADestroyedScreenIsNeverHandedOut) {
    auto* first = Add<CoinOfferCanvasController>("CoinOffer", false);
    ASSERT_EQ(UiManager::Get<CoinOfferCanvasController>(), first);

    world.Destroy(&first->gameObject());
    EXPECT_EQ(UiManager::Get<CoinOfferCanvasController>(), nullptr) << "on its way out in this frame";
    world.Step(0.1f);
    EXPECT_EQ(UiManager::Get<CoinOfferCanvasController>(), nullptr) << "gone";

    auto* second = Add<CoinOfferCanvasController>("CoinOffer", false);
    EXPECT_EQ(UiManager::Get<CoinOfferCanvasController>(), second);
}

// Initialize forgets every kept screen, by Get and by Preload: the next Get searches again
// and finds what the search now finds first.
TEST_F(UiManagerTest, AfterInitializeGetSearchesAgain) {
    for (const bool preloaded : {false, true}) {
        SCOPED_TRACE(preloaded ? "kept by Preload" : "kept by Get");
        // In the second pass this drops the bar kept at the end of the first one, which would
        // otherwise be returned in place of the new one.
        UiManager::Instance()->Initialize();
        auto* first = Add<TopBarCanvasController>(preloaded ? "FirstP" : "FirstG", false);
        if (preloaded) UiManager::Instance()->Preload<TopBarCanvasController>();
        else ASSERT_EQ(UiManager::Get<TopBarCanvasController>(), first);
        // Still alive, but out of the search's reach: only a kept handle finds it.
        engine::GameObject* off = world.CreateGameObject("Off", &root->transform());
        off->SetActive(false);
        first->transform().SetParent(&off->transform());
        // A search would now find this one, so getting the first bar back shows that no search was
        // made.
        auto* second = Add<TopBarCanvasController>(preloaded ? "SecondP" : "SecondG", false);
        EXPECT_EQ(UiManager::Get<TopBarCanvasController>(), first) << "kept while it lives";
        UiManager::Instance()->Initialize();
        EXPECT_EQ(UiManager::Get<TopBarCanvasController>(), second);
        // Takes this bar out of the search's reach as well, so that the next pass finds its own
        // first bar.
        second->transform().SetParent(&off->transform());
    }
}

TEST(UiManagerSceneTest, AfterASceneReloadGetFindsTheNewScenesScreen) {
    screen_test::SetRemote(true, "");
    // The instance field is static and outlives a single test, so it is reset before this world
    // makes its registry.
    UiManager::ResetInstanceField();
    engine::World world;
    // The scene builds its own canvas, top bar and registry, so a reload replaces all three.
    world.RegisterScene(1, [](engine::World& w) {
        engine::GameObject* root = w.CreateGameObject("Canvas");
        screen_test::AddScreen<TopBarCanvasController>(w, &root->transform(), "TopBar", true);
        auto* registry = w.CreateGameObject("UiManager")->AddComponent<UiManager>();
        registry->SetCanvasParent(&root->transform());
        registry->Initialize();
    });
    world.LoadSceneNow(1);
    TopBarCanvasController* before = UiManager::Get<TopBarCanvasController>();
    ASSERT_NE(before, nullptr);
    // The id is read now because the pointer must not be followed once the reload has destroyed
    // the screen.
    const int beforeId = before->GetInstanceID();

    // The reload is only requested here; the step after it carries it out.
    world.LoadScene(1);
    world.Step(0.1f);
    TopBarCanvasController* after = UiManager::Get<TopBarCanvasController>();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after->GetInstanceID(), beforeId);
    EXPECT_EQ(after, world.FindFirstObjectOfType<TopBarCanvasController>());
    // Remote values are global, so they are cleared to keep them out of later tests.
    RemoteConfig::GetInstance().Clear();
}

// Which screens the remote switches let show. A refused Show fades the screen out instead.
struct PermissionCase {
    const char* name;
    bool uiSystemEnabled;
    const char* disabledUiList;
    bool coinShows, skipShows, topBarShows;
};
// GoogleTest finds this by argument type and prints the case's name in failures instead of the
// struct's raw bytes.
void PrintTo(const PermissionCase& c, std::ostream* os) { *os << c.name; }

class ShowPermissionTest : public ::testing::TestWithParam<PermissionCase> {};

TEST_P(ShowPermissionTest, OnlyAllowedScreensShow) {
    const PermissionCase& c = GetParam();
    // The switches have to be given before the screens are made and shown, as the registry reads
    // them in Initialize and not on each Show.
    ScreenFixture f(c.uiSystemEnabled, c.disabledUiList);
    // The screens start out visible, so a refused Show has to turn them off and not merely leave
    // them as they were.
    auto* coin = f.Add<CoinOfferCanvasController>("CoinOffer", true);
    auto* skip = f.Add<SkipLevelCanvasController>("SkipLevel", true);
    auto* topBar = f.Add<TopBarCanvasController>("TopBar", true);
    coin->Show();
    skip->Show();
    topBar->Show();
    // Gives the fades time to finish before the canvas and alpha are read.
    f.Wait(0.4f);

    auto expect = [](const CanvasController& s, bool shows, const char* which) {
        auto st = StateOf(s);
        EXPECT_EQ(st.canvasOn, shows) << which;
        EXPECT_EQ(st.interactable, shows) << which;
        EXPECT_EQ(st.blocksRaycasts, shows) << which;
        EXPECT_FLOAT_EQ(st.alpha, shows ? 1.f : 0.f) << which;
    };
    expect(*coin, c.coinShows, "coin offer");
    expect(*skip, c.skipShows, "skip level");
    expect(*topBar, c.topBarShows, "top bar");
}

// The list is split at semicolons and empty parts are kept: ";CoinOfferCanvasController;;" gives
// four names, three of them empty, and only the coin offer is refused. The comparison is exact and
// uses the name without its namespace, so the lower-case and the qualified spellings refuse
// nothing. With the master switch off, an empty list makes no difference.
INSTANTIATE_TEST_SUITE_P(
    RemoteSwitches, ShowPermissionTest,
    ::testing::Values(
        PermissionCase{"TwoListed", true, "CoinOfferCanvasController;SkipLevelCanvasController", false, false, true},
        PermissionCase{"EmptyList", true, "", true, true, true},
        PermissionCase{"EmptyPartsMatchNothing", true, ";CoinOfferCanvasController;;", false, true, true},
        PermissionCase{"NamesAreCaseSensitive", true, "coinoffercanvascontroller", true, true, true},
        PermissionCase{"TheSimpleNameIsCompared", true, "screen_kinds::CoinOfferCanvasController", true, true, true},
        PermissionCase{"MasterSwitchOff", false, "", false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiManagerDefaultsTest, WithoutRemoteValuesNothingIsRefused) {
    // With no values set, Initialize falls back to the defaults it passes: system enabled and an
    // empty list.
    RemoteConfig::GetInstance().Clear();
    UiManager::ResetInstanceField();
    engine::World world;
    auto* registry = world.CreateGameObject("UiManager")->AddComponent<UiManager>();
    registry->Initialize();
    EXPECT_TRUE(registry->IsUiSystemEnabled());
    // No canvas root is set here. OnUiShow needs none, since it judges the screen it is handed.
    auto* coin = screen_test::AddScreen<CoinOfferCanvasController>(world, nullptr, "CoinOffer", false);
    EXPECT_TRUE(registry->OnUiShow(coin));
}

// The first Show is allowed and leaves a callback waiting. The second is refused, which runs the
// screen's own Hide, and that runs the waiting callback.
TEST(UiManagerRefusalTest, ARefusedShowRunsTheScreensHideAndTheOldCallbackOnce) {
    ScreenFixture f;
    auto* screen = f.Add<CountingScreen>("Counting", false);
    int oldRuns = 0, newRuns = 0;
    screen->Show([&] { ++oldRuns; });

    screen_test::SetRemote(true, "CountingScreen");
    // The new list takes effect only when Initialize reads it again.
    f.registry->Initialize();
    LogCapture logs;
    screen->Show([&] { ++newRuns; });
    EXPECT_EQ(screen->hides, 1) << "the override runs";
    EXPECT_EQ(oldRuns, 1);
    // The Show line appears although the Show was refused, because OnUiShow logs before it returns
    // its answer. The Hide line follows from the refusal.
    EXPECT_EQ(logs.Messages(engine::LogType::Info),
              (std::vector<std::string>{"[UiManager] UI Show screen_kinds::CountingScreen",
                                        "[UiManager] UI Hide screen_kinds::CountingScreen"}));

    // A second Hide must not run the old callback again, nor the one that came with the refused
    // Show.
    screen->Hide();
    EXPECT_EQ(oldRuns, 1);
    EXPECT_EQ(newRuns, 0) << "a refused Show keeps nothing";
}

// Each show and hide line names the screen's own class, a subclass's included, however the
// screens take turns; the refusal by simple name reads the same names.
TEST(UiManagerNamesTest, EveryLineNamesItsOwnScreenWhateverCameBefore) {
    ScreenFixture f(true, "SkipLevelCanvasController");
    auto* coin = f.Add<CoinOfferCanvasController>("Coin");
    auto* wide = f.Add<WideTopBar>("Wide");
    auto* bar = f.Add<TopBarCanvasController>("Bar");
    auto* skip = f.Add<SkipLevelCanvasController>("Skip");
    LogCapture logs;
    struct Case {
        CanvasController* screen;
        bool show;
        const char* line;
    };
    // Takes turns between classes, with a subclass and its base close together, so names kept for
    // one type cannot pass for another's. The lines follow the object's real class, not the
    // pointer's.
    const Case cases[] = {
        {coin, true, "[UiManager] UI Show screen_kinds::CoinOfferCanvasController"},
        {wide, true, "[UiManager] UI Show screen_kinds::WideTopBar"},
        {bar, false, "[UiManager] UI Hide screen_kinds::TopBarCanvasController"},
        {coin, false, "[UiManager] UI Hide screen_kinds::CoinOfferCanvasController"},
        {wide, false, "[UiManager] UI Hide screen_kinds::WideTopBar"},
        {bar, true, "[UiManager] UI Show screen_kinds::TopBarCanvasController"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        c.show ? c.screen->Show() : c.screen->Hide();
        expected.push_back(c.line);
    }
    EXPECT_EQ(logs.Messages(engine::LogType::Info), expected);
    // Asked after the log comparison, since each OnUiShow call adds a line of its own.
    EXPECT_FALSE(f.registry->OnUiShow(skip)) << "refused by its simple name";
    EXPECT_TRUE(f.registry->OnUiShow(wide));
    EXPECT_TRUE(f.registry->OnUiShow(coin));
}

TEST_F(UiManagerTest, HideCachedUisGoesOnPastAScreenThatThrows) {
    auto* coin = Add<CoinOfferCanvasController>("CoinOffer", true);
    auto* broken = Add<BrokenHideScreen>("Broken", true);
    auto* skip = Add<SkipLevelCanvasController>("SkipLevel", true);
    auto* topBar = Add<TopBarCanvasController>("TopBar", true);
    // These Gets fill the cache. HideCachedUis walks only screens that have been reached this way.
    ASSERT_EQ(UiManager::Get<CoinOfferCanvasController>(), coin);
    ASSERT_EQ(UiManager::Get<BrokenHideScreen>(), broken);
    ASSERT_EQ(UiManager::Get<SkipLevelCanvasController>(), skip);
    ASSERT_EQ(UiManager::Get<TopBarCanvasController>(), topBar);

    LogCapture logs;
    // The cache is ordered by type and not by the order of the Gets, so the broken screen's place
    // is not fixed. Checking all three others covers those that come after it, wherever it falls.
    EXPECT_NO_THROW(registry->HideCachedUis());
    Wait(0.4f);
    for (CanvasController* s : std::vector<CanvasController*>{coin, skip, topBar})
        EXPECT_FALSE(StateOf(*s).canvasOn) << s->gameObject().name();
    // Exactly one report, carrying the text of the screen's own exception.
    EXPECT_EQ(logs.Messages(engine::LogType::Exception), std::vector<std::string>{"broken hide"});
}

TEST_F(UiManagerTest, HideCachedUisSkipsScreensDestroyedSince) {
    auto* coin = Add<CoinOfferCanvasController>("CoinOffer", true);
    auto* topBar = Add<TopBarCanvasController>("TopBar", true);
    ASSERT_EQ(UiManager::Get<CoinOfferCanvasController>(), coin);
    ASSERT_EQ(UiManager::Get<TopBarCanvasController>(), topBar);
    // The coin offer's entry stays in the cache with a handle that no longer resolves, and the
    // walk has to pass over it to reach the top bar.
    world.Destroy(&coin->gameObject());
    world.Step(0.1f);
    registry->HideCachedUis();
    // Read without waiting for the fade: a screen stops being interactable within the Hide call
    // itself.
    EXPECT_FALSE(StateOf(*topBar).interactable);
}

TEST_F(UiManagerTest, DevDisableUiSystemHidesWhatWasReachedAndRefusesLaterShows) {
    auto* coin = Add<CoinOfferCanvasController>("CoinOffer", true);
    auto* topBar = Add<TopBarCanvasController>("TopBar", true);
    // Only the coin offer is reached, so the top bar stays out of the cache and the switch-off
    // leaves it visible.
    ASSERT_EQ(UiManager::Get<CoinOfferCanvasController>(), coin);

    registry->Dev_DisableUiSystem();
    EXPECT_FALSE(registry->IsUiSystemEnabled());
    Wait(0.4f);
    EXPECT_FALSE(StateOf(*coin).canvasOn);
    EXPECT_TRUE(StateOf(*topBar).canvasOn) << "never reached through the registry";

    coin->Show();
    // The top bar is still on at this point. Its refused Show is what turns it off, without it
    // ever being cached.
    topBar->Show();
    Wait(0.4f);
    EXPECT_FALSE(StateOf(*coin).canvasOn);
    EXPECT_FALSE(StateOf(*topBar).canvasOn);
}

// Plain, underscored and templated names read as the demangler writes them, in the lines
// and in the refusal by simple name.
TEST(UiManagerNamesTest, ScreensOutsideANamespaceAreNamedAsWritten) {
    // The refusal list spells the template with its argument, as the simple name keeps the
    // "<int>".
    ScreenFixture f(true, "Plain_Screen2;TemplatedScreen<int>");
    auto* plain = f.Add<PlainNamedScreen>("Plain");
    auto* underscored = f.Add<Plain_Screen2>("Underscored");
    auto* templated = f.Add<TemplatedScreen<int>>("Templated");
    auto* nested = f.Add<CoinOfferCanvasController>("Nested");
    LogCapture logs;
    EXPECT_TRUE(f.registry->OnUiShow(plain));
    EXPECT_FALSE(f.registry->OnUiShow(underscored));
    EXPECT_FALSE(f.registry->OnUiShow(templated));
    EXPECT_TRUE(f.registry->OnUiShow(nested));
    // All four lines are expected, the two refused screens included, and only the nested one
    // carries a namespace.
    EXPECT_EQ(logs.Messages(engine::LogType::Info),
              (std::vector<std::string>{"[UiManager] UI Show PlainNamedScreen", "[UiManager] UI Show Plain_Screen2",
                                        "[UiManager] UI Show TemplatedScreen<int>",
                                        "[UiManager] UI Show screen_kinds::CoinOfferCanvasController"}));
}

}  // namespace
