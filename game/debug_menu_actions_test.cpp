/*
 * Runs the developer menu's entries by path in a full game scene and checks their effect on the
 * camera, screens, overlays, preferences, ads, board and quality tier. The fixture sets up the
 * device, the scripted ad network and the remote values, then builds the scene; each test goes
 * through Run, lets frames or seconds pass, and reads the state back. Entries that reload scene 0
 * replace the scene's objects, so those tests look the singletons up again afterwards.
 */
#include "dev_tools/console/debug_menu_actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dev_tools/camera/debug_camera_settings_canvas_controller.h"
#include "dev_tools/console/vesk_debug_console.h"
#include "dev_tools/overlay/grid_debug_canvas_controller.h"
#include "engine/application.h"
#include "engine/camera.h"
#include "engine/debug_console.h"
#include "foundation/device_quality_manager.h"
#include "foundation/remote_config_utility.h"
#include "foundation/remote_key.h"
#include "foundation/render_settings.h"
#include "game/flow_test_support.h"
#include "merge_board/drag_object_utilities.h"
#include "merge_board/grid.h"
#include "merge_board/grid_controller.h"
#include "monetization/ad_kit/ad_kit_services.h"
#include "monetization/ad_kit/qv_advertisement_manager.h"
#include "monetization/ad_kit/stand_in/scripted_ad_bidder.h"
#include "monetization/ad_kit/stand_in/scripted_mediation_sdk.h"

namespace {

using flow_test::Shown;

constexpr const char* kGreenScreen = "environment_bg_green_screen_close";

// The game scene with the developer console switched on, the scripted ad network under the
// ad rules and a device whose memory picks its quality tier at once (no frame-rate sampling).
// Scene 0 is the game scene again, so an action that reloads it brings a fresh game back.
class DebugMenuActionsTest : public flow_test::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // These settings are static and outlive the world, so they are read before the first
        // change and put back in TearDown; otherwise later tests in the same process would inherit
        // them.
        savedMemory = engine::SystemInfo::systemMemorySize();
        savedQuality = RenderSettings::qualityLevel();
        savedInterval = RenderSettings::renderFrameInterval();
        savedPipeline = RenderSettings::renderPipeline();
        engine::SystemInfo::SetSystemMemorySize(2048);
        sdk = std::make_shared<ScriptedMediationSdk>();
        AdKitServices::Use(sdk, std::make_shared<ScriptedAdBidder>());
        QVAdvertisementManager::UseThreadTimers(false);
        // The console switch, the scene registration and the tutorial preference are all in place
        // before the scene is built, so its objects find them from their first frame.
        Remote({{RemoteKey::DEV_CONSOLE_ENABLED, "true"}});
        world->RegisterScene(0, flow_test::BuildGameScene);
        // At 1 the first-run tutorial is not due, so its spotlight and its hold on dragging stay
        // out of these tests.
        VeskPrefAdapter::SetInt(TutorialController::HAS_TUTORIAL_SHOWN, 1);
        ::BuildGameScene(*world, GameSceneOptions{.deviceQuality = true});
        gm = GameManager::Instance();
        thrower = ThrowManager::Instance();
        ads = AdManager::Instance();
        world->Step(kFrame);
        // A fatal failure in SetUp makes the framework skip the test body, so the tests may use
        // Menu() without a null check.
        ASSERT_NE(Menu(), nullptr);
        ASSERT_TRUE(Menu()->IsDebugConsoleEnabled());
    }
    void TearDown() override {
        // The scene's objects are destroyed while the ad services and the changed settings are
        // still in place; only then are those reset and the base fixture torn down.
        world.reset();
        AdKitServices::Reset();
        engine::SystemInfo::SetSystemMemorySize(savedMemory);
        RenderSettings::SetQualityLevel(savedQuality);
        RenderSettings::SetRenderFrameInterval(savedInterval);
        RenderSettings::SetRenderPipeline(savedPipeline);
        FlowTest::TearDown();
    }

    // Values add up over calls: new ones are merged into the remote member and the whole map is
    // sent again, so keys from earlier calls stay set.
    void Remote(const std::map<RemoteKey, std::string>& values) {
        for (const auto& [key, value] : values)
            remote[RemoteConfigUtility::GetInstance().GetDrovmarkKey(key, GetRemoteKeyInfo(key).versioned)] = value;
        RemoteConfig::GetInstance().SetValues(remote);
    }
    VeskDebugConsole* Menu() { return world->FindFirstObjectOfType<VeskDebugConsole>(); }
    engine::DebugConsole& Console() { return engine::DebugConsole::Of(*world); }
    // Runs the menu entry at that path, as the console and the runner's `console` line do.
    void Run(const std::string& path) {
        // RunPath answers with an empty string on success and anything else is printed as the
        // failure. ASSERT leaves only this helper, so the calling test goes on after a failed run.
        ASSERT_EQ(Menu()->RunPath(path), "") << path;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(kFrame);
    }
    // Mediation comes up and both full-screen units load.
    void AdsReady() {
        sdk->PlayInitialized();
        // The wait lets the load requests arrive, since only units recorded in sdk->loads get an
        // answer below. With no requests the loop does nothing and the readiness checks fail.
        Wait(2.1f);
        for (const auto& [format, unit] : sdk->loads) sdk->PlayLoaded(format, unit);
        Frames(1);
        auto* wrapper = QVAdvertisementManager::StoredInstance();
        ASSERT_NE(wrapper, nullptr);
        ASSERT_TRUE(wrapper->isInterstitialReady());
        ASSERT_TRUE(wrapper->isRewardedVideoAvailable());
    }
    int Shows(AdFormat format) const {
        int n = 0;
        // The comparison adds 1 or 0. The count covers all shows since SetUp, so a test expecting
        // 1 also expects that nothing was shown earlier.
        for (const auto& s : sdk->shows) n += s.first == format;
        return n;
    }
    bool LoggedPart(const std::string& part) const { return AnyLogContains(part); }

    std::shared_ptr<ScriptedMediationSdk> sdk;
    std::map<std::string, std::string> remote;
    int savedMemory = 0;
    int savedQuality = 0;
    int savedInterval = 1;
    std::shared_ptr<const RenderPipelineSettings> savedPipeline;
};

void ExpectColour(const glm::vec4& got, const glm::vec4& want, const std::string& what) {
    // The tolerance absorbs float rounding of fractions such as 177/255, yet is far below one
    // 8-bit colour step (1/255, about 0.004), so a code off by one still fails.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << what << " channel " << i;
}

// Each colour entry stores its code, clears the main camera to the colour (opaque green when
// the code does not parse) and switches the green-screen backdrop off.
TEST_F(DebugMenuActionsTest, EachBackgroundEntryColoursTheCameraStoresItsCodeAndHidesTheBackdrop) {
    const glm::vec4 green(0.f, 1.f, 0.f, 1.f), blue(0.f, 0.f, 1.f, 1.f), pink(1.f, 0.f, 1.f, 1.f);
    struct Case {
        const char* entry;
        const char* colourVariable;  // nullptr: left as it is
        const char* savedPref;       // nullptr: no pref; "" leaves it as the entries before left it
        const char* storedCode;
        // The code's hex pairs divided by 255, with alpha 1: #00B140 gives 0, 0xB1 = 177 and 0x40
        // = 64.
        glm::vec4 colour;
    };
    // The rows build on each other, because the variable and the preference carry over. The first
    // "With Color Code" row needs the variable's default, which no earlier row has touched; placed
    // after the "#0000FF" row it would find that value and turn blue instead of green.
    const Case cases[] = {
        {"Green", nullptr, "", "#00B140", {0.f, 177.f / 255.f, 64.f / 255.f, 1.f}},
        {"Blue", nullptr, "", "#0000FF", blue},
        {"Pink", nullptr, "", "#FF00FF", pink},
        {"Black", nullptr, "", "#000000", {0.f, 0.f, 0.f, 1.f}},
        {"White", nullptr, "", "#FFFFFF", {1.f, 1.f, 1.f, 1.f}},
        // The variable's default "#FFFFF" (five F) is no colour: green.
        {"With Color Code(ex:#FFFFFF)", nullptr, "", "#FFFFF", green},
        {"With Color Code(ex:#FFFFFF)", "#0000FF", "", "#0000FF", blue},
        // The saved code wins over the variable; without one the variable is used.
        {"Load Saved Color Code", "#0000FF", "#FF00FF", "#FF00FF", pink},
        {"Load Saved Color Code", "#0000FF", nullptr, "#0000FF", blue},
        {"Load Saved Color Code", "#FFFFF", nullptr, "#FFFFF", green},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.entry) + " / " + (c.colourVariable ? c.colourVariable : "-");
        SCOPED_TRACE(what);
        // Made anew for each row, since the entry switches it off and the row destroys it at the
        // end. A frame passes before the next row creates one under the same name.
        engine::GameObject* backdrop = world->CreateGameObject(kGreenScreen);
        if (c.colourVariable) {
            ASSERT_TRUE(Console().SetValue(VeskDebugConsole::ColorVariable, c.colourVariable));
        }
        // The deletion matters for the rows that fall back on the variable: the row before them
        // leaves "#FF00FF" stored, and with it still there the camera would turn pink instead of
        // blue.
        if (!c.savedPref)
            VeskPrefAdapter::DeleteKey(VeskDebugConsole::HexColorPref);
        else if (*c.savedPref)
            VeskPrefAdapter::SetString(VeskDebugConsole::HexColorPref, c.savedPref);
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        // Skybox and half-transparent grey match no expected result, so the checks cannot pass on
        // what the previous row left behind.
        camera->SetClearFlags(engine::Camera::ClearFlags::Skybox);
        camera->SetBackgroundColor({0.5f, 0.5f, 0.5f, 0.5f});

        Run(std::string("4.Creative/Set Bg Color/") + c.entry);
        EXPECT_EQ(camera->clearFlags(), engine::Camera::ClearFlags::SolidColor);
        ExpectColour(camera->backgroundColor(), c.colour, what);
        // The default "none" is no row's code, so a missing preference fails here.
        EXPECT_EQ(VeskPrefAdapter::GetString(VeskDebugConsole::HexColorPref, "none"), c.storedCode);
        EXPECT_FALSE(backdrop->activeSelf()) << "the green-screen backdrop is switched off";
        world->Destroy(backdrop);
        Frames(1);
    }
}

TEST_F(DebugMenuActionsTest, WithoutTheBackdropTheColourIsStillSetAndTheMissingObjectLogged) {
    // Guards the premise: with a backdrop in the scene this would only repeat the ordinary case.
    ASSERT_EQ(world->FindByName(kGreenScreen), nullptr);
    Run("4.Creative/Set Bg Color/Blue");
    ExpectColour(engine::Camera::main()->backgroundColor(), {0.f, 0.f, 1.f, 1.f}, "blue");
    EXPECT_TRUE(LoggedPart(kGreenScreen));
}

// Reset and ShowUis load scene 0: the screens that HideUis shut come back with the new scene.
TEST_F(DebugMenuActionsTest, ResetAndShowUisReloadSceneZeroAndTheScreensComeBack) {
    for (const char* entry : {"4.Creative/Set Bg Color/Reset", "4.Creative/ShowUis"}) {
        SCOPED_TRACE(entry);
        // The screens are shut first, so finding them enabled later proves that the entry brought
        // them back. The second round starts in the scene that the first one reloaded.
        Run("4.Creative/HideUis");
        ASSERT_FALSE(UiManager::Instance()->IsUiSystemEnabled());
        // Compared as a difference, because the first round's reload is already in the count when
        // the second starts.
        const int loads = world->sceneLoadCount();
        Run(entry);
        Frames(2);
        EXPECT_EQ(world->sceneLoadCount(), loads + 1);
        EXPECT_EQ(world->activeScene(), 0);
        // Asked for again after the reload; gm, thrower and ads were fetched in SetUp and belong
        // to the scene that has been replaced.
        ASSERT_NE(UiManager::Instance(), nullptr);
        EXPECT_TRUE(UiManager::Instance()->IsUiSystemEnabled());
        Wait(0.5f);
        auto* topBar = UiManager::Get<TopBarCanvasController>();
        ASSERT_NE(topBar, nullptr);
        EXPECT_TRUE(Shown(topBar)) << "the game's screens show again";
    }
}

TEST_F(DebugMenuActionsTest, CameraEditorOpensTheEditorAndFrameFiguresTogglesTheSecondPanel) {
    auto* editor = UiManager::Get<DebugCameraSettingsCanvasController>();
    ASSERT_NE(editor, nullptr);
    // The editor exists while closed, so a non-null pointer does not mean it is open; checking
    // that it is hidden gives the later check its meaning.
    ASSERT_FALSE(Shown(editor));
    Run("4.Creative/Camera Editor");
    Wait(0.5f);
    EXPECT_TRUE(Shown(editor));

    ASSERT_FALSE(Console().secondPanelOpen());
    Run(std::string("5.Utility/") + VeskDebugConsole::SecondPanelEntry);
    EXPECT_TRUE(Console().secondPanelOpen());
    // The same path run twice: the first run opens the panel, the second closes it.
    Run(std::string("5.Utility/") + VeskDebugConsole::SecondPanelEntry);
    EXPECT_FALSE(Console().secondPanelOpen());
}

// The column overlay: on for the lane and the board, then off for both.
TEST_F(DebugMenuActionsTest, EnableAndDisableDebuggingSwitchTheColumnOverlay) {
    auto* overlay = UiManager::Get<GridDebugCanvasController>();
    ASSERT_NE(overlay, nullptr);
    GridController* board = GridManager::Instance()->gridController();
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(thrower->IsDebugging());

    Run("5.Utility/Enable Debugging");
    Wait(0.5f);
    // The lane and the board each answer for their own debugging flag, so both are checked, here
    // and after switching off.
    EXPECT_TRUE(thrower->IsDebugging());
    EXPECT_TRUE(board->isDebugging());
    EXPECT_TRUE(Shown(overlay));
    const std::vector<std::string> texts = overlay->shownTexts();
    // An empty list would let the loop below pass without checking a single text.
    ASSERT_FALSE(texts.empty());
    for (const auto& t : texts) EXPECT_FALSE(t.empty());

    Run("5.Utility/Disable Debugging");
    Wait(0.5f);
    EXPECT_FALSE(thrower->IsDebugging());
    EXPECT_FALSE(board->isDebugging());
    EXPECT_FALSE(Shown(overlay));
}

// Export puts the registry on the clipboard; pasted into PrefJson, Import writes every entry
// back over later changes and reloads scene 0.
TEST_F(DebugMenuActionsTest, ExportedPrefsImportedThroughPrefJsonBringTheValuesBack) {
    // One value of each stored type, int, string and float, so that an export or import losing a
    // type is noticed.
    VeskPrefAdapter::SetInt("console_test_int", 7);
    VeskPrefAdapter::SetString("console_test_text", "kept");
    VeskPrefAdapter::SetFloat("console_test_float", 2.5f);
    const int level = VeskGameManager::GetLevel();
    // Emptied first, so the text found afterwards must come from this export.
    engine::Application::SetClipboard("");
    Run("5.Utility/Export Prefs");
    const std::string json = engine::Application::clipboard();
    ASSERT_NE(json.find("console_test_int"), std::string::npos) << json;
    EXPECT_TRUE(LoggedPart("console_test_text")) << "the export is logged too";

    // Every value checked later is changed here, the level included (for example 1 becomes 6), so
    // a match after the import cannot come from a value that was never overwritten.
    VeskPrefAdapter::SetInt("console_test_int", 99);
    VeskPrefAdapter::SetString("console_test_text", "changed");
    VeskPrefAdapter::SetFloat("console_test_float", -1.f);
    VeskPrefAdapter::SetInt(VeskGameManager::LevelSaveString, level + 5);
    ASSERT_TRUE(Console().SetValue(VeskDebugConsole::PrefJsonVariable, json));
    const int loads = world->sceneLoadCount();
    Run("5.Utility/Import Prefs");
    Frames(2);
    EXPECT_EQ(VeskPrefAdapter::GetInt("console_test_int", 0), 7);
    EXPECT_EQ(VeskPrefAdapter::GetString("console_test_text", ""), "kept");
    EXPECT_FLOAT_EQ(VeskPrefAdapter::GetFloat("console_test_float", 0.f), 2.5f);
    EXPECT_EQ(VeskGameManager::GetLevel(), level);
    EXPECT_EQ(world->sceneLoadCount(), loads + 1);
    EXPECT_EQ(world->activeScene(), 0);
}

TEST_F(DebugMenuActionsTest, ImportingTextThatIsNoExportChangesNothing) {
    VeskPrefAdapter::SetInt("console_test_int", 7);
    ASSERT_TRUE(Console().SetValue(VeskDebugConsole::PrefJsonVariable, "not json"));
    const int loads = world->sceneLoadCount();
    Run("5.Utility/Import Prefs");
    // The same two frames that suffice for the reload after a good import, so an unwanted restart
    // would have shown by now.
    Frames(2);
    EXPECT_EQ(VeskPrefAdapter::GetInt("console_test_int", 0), 7);
    EXPECT_EQ(world->sceneLoadCount(), loads) << "no restart for a refused import";
}

// The ad entries go through the ad rules to the ad network: the banner is asked for, shown and
// hidden; the interstitial and the rewarded ad are shown.
TEST_F(DebugMenuActionsTest, TheAdEntriesShowAndHideAdsOnTheAdNetwork) {
    // Set before any ad entry runs; the interstitial below is expected on the network within 3
    // seconds of being asked for.
    Remote({{RemoteKey::DEV_CONSOLE_ENABLED, "true"}, {RemoteKey::FIRST_INTERSTITIAL_SECONDS, "0"}});
    AdsReady();

    Run("6.Monetization/Display Banner");
    Wait(2.5f);
    ASSERT_FALSE(sdk->banners.empty()) << "the banner was asked for";
    // The unit asked for last is the one answered as loaded and followed through showing and
    // hiding.
    const std::string banner = sdk->banners.back();
    // Counted before the load is answered, so the rise afterwards belongs to the loaded banner and
    // not to an earlier ShowBanner call.
    const int shown = sdk->Count("ShowBanner " + banner);
    sdk->PlayLoaded(AdFormat::Banner, banner);
    Frames(2);
    EXPECT_GT(sdk->Count("ShowBanner " + banner), shown) << "shown once loaded";
    const int hides = sdk->Count("HideBanner " + banner);
    Run("6.Monetization/Hide Banner");
    // No frame runs in between: the hide must reach the network within the menu call, and exactly
    // once.
    EXPECT_EQ(sdk->Count("HideBanner " + banner), hides + 1);

    const int requests = ads->interstitialRequests();
    Run("6.Monetization/Display Interstitial");
    Wait(3.f);
    // The request counter and the network's shows are checked separately: a request held back by
    // the ad rules would raise the first but not the second.
    EXPECT_EQ(ads->interstitialRequests(), requests + 1);
    EXPECT_EQ(Shows(AdFormat::Interstitial), 1);

    Run("6.Monetization/Display Rewarded");
    Frames(2);
    EXPECT_EQ(Shows(AdFormat::Rewarded), 1);
    EXPECT_EQ(ads->currentRequestRewardedType(), RewardType::DebugRewarded);
}

// Every object leaves the board and each cell neither locked nor for sale gets a hook, of
// levels 1, 2, 3 ... in the board's order.
TEST_F(DebugMenuActionsTest, SetStuckCaseFillsTheBoardWithHooksOfRisingLevels) {
    GridController* board = GridManager::Instance()->gridController();
    ASSERT_NE(board, nullptr);
    // The board must hold something beforehand, or the removal of old objects would go untested.
    ASSERT_FALSE(board->GetAllGridsThatHasDragObject(false).empty()) << "the start hook";
    Run("7.Game/Set Stuck Case");
    Frames(3);
    // Counts only the cells that get a hook. For an open, a locked and another open cell the
    // expected levels are 1 and 2: the skipped cell uses up no number.
    int expected = 0;
    for (Grid* cell : board->AllGrids()) {
        if (cell->IsLock() || cell->IsBuyable()) continue;
        DragObjectUtilities* obj = cell->GetCurrentDragObject();
        ASSERT_NE(obj, nullptr) << cell->gameObject().name() << " is left empty";
        EXPECT_EQ(obj->GetGridObjectType(), GridObjectType::Hook);
        EXPECT_EQ(obj->GetLevelOfGridObject(), ++expected) << cell->gameObject().name();
    }
    // With a single open cell the rising order would not be tested at all.
    EXPECT_GE(expected, 2);
    EXPECT_FALSE(board->IsAnyGridAvailable());
}

TEST_F(DebugMenuActionsTest, QualityEntriesSetTheTierAndPrintTheEngineLevel) {
    // The 2048 MB given in SetUp lead to the low tier, so both rows below are real changes.
    ASSERT_EQ(DeviceQualityManager::GetQualityType(), QualityType::Low) << "a 2 GB device";
    struct Case {
        const char* entry;
        QualityType tier;
        int level;
    };
    // The engine level runs against the tier: High is level 0 and Medium is level 1.
    const Case cases[] = {{"Set Quality High", QualityType::High, 0}, {"Set Quality Mid", QualityType::Medium, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        Run(std::string("8.Performance/") + c.entry);
        EXPECT_EQ(DeviceQualityManager::GetQualityType(), c.tier);
        EXPECT_EQ(RenderSettings::qualityLevel(), c.level);
        // Cleared after the tier change, so the line found must come from Print Quality itself.
        logs.clear();
        Run("8.Performance/Print Quality");
        EXPECT_TRUE(Logged("Quality level: " + std::to_string(c.level)));
    }
}

}  // namespace
