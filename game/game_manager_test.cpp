/*
 * Plays the road of a level from scene start through win, loss, challenge and reload, and checks
 * the order in which things happen. State changes, level announcements and recorded events land as
 * strings in one trace, so a typical test brings the game up, clears the trace, calls the game
 * manager and compares the complete list. Handlers kept in tokens sample other managers while an
 * event is being raised, which shows what had run by then. Table tests pair stored preferences and
 * remote values with the level index or screen they must lead to.
 */
#include "game/game_manager.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/flow_test_support.h"
#include "foundation/settings_manager.h"
#include "foundation/vesk_event.h"

namespace {

using flow_test::FlowTest;
using flow_test::Shown;
using Strings = std::vector<std::string>;

// Build only wakes the scene, so the managers are ready while the trace is still empty; the first
// Step is what announces the level. The handler is subscribed between the two to catch that first
// announcement.
TEST_F(FlowTest, WakeStartsEveryManagerAndTheFirstFrameShowsTheFirstLevel) {
    Build();
    EXPECT_TRUE(GridManager::Instance()->initialized());
    EXPECT_TRUE(IAPurchaseManager::Instance()->initialized());
    EXPECT_TRUE(trace.empty()) << "nothing is shown before the first frame";

    // What the race and the ads had seen when the first level was announced.
    bool raceReadyAtInit = true;
    // Starts at a count that cannot occur, just as raceReadyAtInit starts at the unwanted answer.
    // If OnLevelInitialize were never raised, both checks would fail instead of passing on their
    // defaults.
    int adsAtInit = -1;
    tokens += VeskGameManager::OnLevelInitialize.Subscribe([&] {
        raceReadyAtInit = race->initialized();
        adsAtInit = ads->interstitialRequests();
    });
    world->Step(kFrame);

    EXPECT_EQ(trace, (Strings{"state:Start", "init"}));
    EXPECT_FALSE(raceReadyAtInit);
    EXPECT_EQ(adsAtInit, 0) << "the level-start step runs after OnLevelInitialize";
    // The count was 0 during the announcement and is 1 after the frame, which places the request
    // behind OnLevelInitialize but within the same frame.
    EXPECT_EQ(ads->interstitialRequests(), 1);
    EXPECT_EQ(race->levelStarts(), 1) << "the first level's race start runs before the race is set up";
    EXPECT_TRUE(race->initialized());
    EXPECT_EQ(levels->GetLevelIndex(), 0);
    EXPECT_EQ(gm->CurrentGameState(), GameManager::GameStates::Start);
    EXPECT_TRUE(Shown(Screen_<TopBarCanvasController>()));
    EXPECT_TRUE(Shown(Screen_<IncrementalCanvasController>()));
    EXPECT_EQ(CameraManager::Instance()->currentType(), VeskCameraType::Start);
}

// The start-up steps as they happen: the flow's own trace lines (switched on remotely)
// interleaved with what each step visibly does.
TEST_F(FlowTest, StartUpRunsItsStepsInTheFixedOrder) {
    // Both switches must be in place before Build, because the first traced steps already run
    // while the game manager wakes. The export key carries the app version, 1.2.3 here.
    RemoteConfig::GetInstance().SetValues({{"is_vlogger_GameManager", "true"}, {"is_export_pref_v1.2.3", "true"}});
    VeskEvent::SaveTimeCheckEvent();  // a cached event for this start
    // The preference and the static flag disagree on purpose: HapticOn can only turn false once
    // the stored 0 has been read, so the flag doubles as a marker for the Settings step.
    VeskPrefAdapter::SetInt(SettingsManager::Haptic, 0);
    SettingsManager::HapticOn = true;
    // Turns the flow's log lines into trace entries. rfind with position 0 is a starts-with test,
    // so "[GameManager] First level" is stored as "First level" and lines from other sources are
    // ignored. The listener captures the fixture, which is why it is removed at the end of the
    // test.
    const int listener = engine::Log::AddListener([this](const engine::LogEntry& e) {
        const std::string prefix = "[GameManager] ";
        if (e.message.rfind(prefix, 0) == 0) trace.push_back(e.message.substr(prefix.size()));
    });

    Build();
    // These eight steps belong to waking. The first level, the race and the settings are absent
    // from the list because they wait for the first frame.
    EXPECT_EQ(trace, (Strings{"Initialize UiManager", "Initialize TimeManager", "Initialize GridManager",
                              "Initialize GameEventHandler", "Initialize LevelManager", "Initialize ThrowManager",
                              "Initialize IAPurchaseManager", "Initialize DeviceResolutionManager"}));

    trace.clear();
    // Both flags start at the value the test does not want, so a handler that never ran would be
    // noticed. They are sampled when the cached event is sent again, which must come before both
    // the race and the settings are set up.
    bool raceReadyAtCachedEvent = true;
    bool hapticReadAtCachedEvent = true;
    tokens += Drovmark::onEventRecorded.Subscribe([&](const EventData& e) {
        if (e.type != "drovmark_timeout") return;
        raceReadyAtCachedEvent = race->initialized();
        hapticReadAtCachedEvent = !SettingsManager::HapticOn;
    });
    world->Step(kFrame);
    // The trace mixes logged steps with their effects: "state:Start" and "init" follow "First
    // level", and the resent event follows "Cached events". Moving a step in the start-up shows up
    // here as a changed list.
    EXPECT_EQ(trace, (Strings{"First level", "state:Start", "init", "Time in app", "Cached events",
                              "event:drovmark_timeout", "Race", "Settings"}));
    EXPECT_FALSE(raceReadyAtCachedEvent);
    EXPECT_FALSE(hapticReadAtCachedEvent);
    EXPECT_TRUE(race->initialized());
    EXPECT_FALSE(SettingsManager::HapticOn);

    trace.clear();
    world->Step(kFrame);
    EXPECT_EQ(trace, (Strings{"Preferences export", "event:session_start_pref"})) << "two frames after the first";
    trace.clear();
    world->Step(kFrame);
    EXPECT_TRUE(trace.empty()) << "sent once";
    engine::Log::RemoveListener(listener);
}

// Pins three moments of a throw: OnLevelStart sees the screens still up and nothing thrown, then
// the throw begins, and only then is the Throw state announced. Listeners to the state change may
// therefore rely on isThrowing being true.
TEST_F(FlowTest, ThrowRaisesOnLevelStartBeforeTheThrowAndTheStateChange) {
    StartGame();
    bool thrownAtStart = true;
    bool shownAtStart = false;
    bool thrownAtState = false;
    tokens += VeskGameManager::OnLevelStart.Subscribe([&] {
        thrownAtStart = thrower->isThrowing();
        shownAtStart = Shown(Screen_<IncrementalCanvasController>());
    });
    tokens += GameManager::OnGameStateChange.Subscribe([&](GameManager::GameStates) { thrownAtState = thrower->isThrowing(); });

    gm->SetStateThrowMode();

    EXPECT_EQ(trace, (Strings{"start", "state:Throw"}));
    EXPECT_FALSE(thrownAtStart);
    EXPECT_TRUE(shownAtStart) << "screens hide after OnLevelStart";
    EXPECT_TRUE(thrownAtState);
    // The screen's object is not asked whether it is active; what matters here is that its canvas
    // group no longer takes input.
    EXPECT_FALSE(Screen_<IncrementalCanvasController>()->GetComponent<engine::CanvasGroup>()->interactable());
    EXPECT_EQ(CameraManager::Instance()->currentType(), VeskCameraType::InGame);
    // The second argument lets the search return an inactive object; the button is expected to be
    // switched off, and the result is used without a null check.
    EXPECT_FALSE(world->FindByName("ChallengeButton", true)->activeSelf()) << "no way into challenges mid-throw";
}

// A win is split in two. OnLevelCompleted banks the money, raises OnLevelComplete and shows the
// screen, with the stored index still at 0; Claim then runs the caller's action, saves index 1 and
// builds that level.
TEST_F(FlowTest, WinBanksMoneyShowsSuccessAndSavesTheNextIndexOnlyOnClaim) {
    StartGame();
    CurrencyManager::Instance()->AddInGameMoney(40);
    const int moneyBefore = CurrencyManager::Instance()->money();
    gm->SetStateThrowMode();
    trace.clear();
    int indexAtComplete = -1;
    tokens += VeskGameManager::OnLevelComplete.Subscribe([&] { indexAtComplete = VeskGameManager::GetLevelIndex(); });
    // Ends up as 0, not 1: the action passed to OnLevelCompleted runs on Claim, before the next
    // index is saved. Code in such an action still sees the level that was won.
    int indexAtAction = -1;

    gm->OnLevelCompleted([&] { indexAtAction = VeskGameManager::GetLevelIndex(); });

    // App subscribed before the trace did, so its report comes first.
    EXPECT_EQ(trace, (Strings{"event:level_completed", "complete"}));
    EXPECT_EQ(indexAtComplete, 0);
    // The 40 earned in the level reaches the balance at completion already, so it does not depend
    // on the player claiming.
    EXPECT_EQ(CurrencyManager::Instance()->money(), moneyBefore + 40);
    EXPECT_EQ(race->levelCompletes(), 1);
    EXPECT_EQ(gm->GetSeasonLevelComplete(), 1);
    EXPECT_EQ(gm->CurrentGameState(), GameManager::GameStates::Throw) << "Throw lasts until the next level";
    EXPECT_EQ(VeskGameManager::GetLevelIndex(), 0) << "quitting on the success screen keeps the won index";
    ASSERT_TRUE(Shown(Screen_<SuccessCanvasController>()));
    EXPECT_EQ(IntParam(*LastEvent("level_completed"), "capacity"), GridManager::StartingCellCount);
    // Events carry the level number, one above the index: index 0 is reported as level 1.
    EXPECT_EQ(LastEvent("level_completed")->level, 1);

    trace.clear();
    Screen_<SuccessCanvasController>()->Claim();

    EXPECT_EQ(indexAtAction, 0);
    EXPECT_EQ(VeskGameManager::GetLevelIndex(), 1);
    // Index 1 is level number 2. The session utility, the level manager and the stored index must
    // agree after the claim, and a newly reached level starts with no retries.
    EXPECT_EQ(levels->sessionUtility().levelNumber, 2);
    EXPECT_EQ(levels->GetLevelIndex(), 1);
    EXPECT_EQ(levels->retryCount(), 0);
    EXPECT_EQ(GridManager::Instance()->updates(), 1);
    // Claiming raises no second "complete". The piggy bank event comes after the next level has
    // been announced, although it describes the success just claimed.
    EXPECT_EQ(trace, (Strings{"state:Start", "init", "event:piggy_bank_filled"}));
    EXPECT_EQ(StringParam(*LastEvent("piggy_bank_filled"), "game_state"), "success");
}

// Unlike a win, a loss needs no claim: one OnLevelFailed call reports the failure, raises
// OnLevelFail and rebuilds index 0 as a retry.
TEST_F(FlowTest, LossRaisesOnLevelFailBeforeRebuildingTheSameLevel) {
    StartGame();
    gm->SetStateThrowMode();
    trace.clear();

    gm->OnLevelFailed();

    // App subscribed before the trace did, so its report comes first.
    EXPECT_EQ(trace, (Strings{"event:level_failed", "fail", "state:Start", "init", "event:piggy_bank_filled"}));
    EXPECT_EQ(VeskGameManager::GetLevelIndex(), 0);
    EXPECT_EQ(levels->GetLevelIndex(), 0);
    EXPECT_EQ(levels->retryCount(), 1);
    EXPECT_EQ(race->levelFails(), 1);
    // One start comes from the first frame and the second from the rebuild, so a retry counts as a
    // new race start.
    EXPECT_EQ(race->levelStarts(), 2);
    EXPECT_EQ(gm->GetSeasonLevelFail(), 1);
    EXPECT_EQ(StringParam(*LastEvent("piggy_bank_filled"), "game_state"), "fail");
    EXPECT_EQ(StringParam(*LastEvent("level_failed"), "boss_level"), "False");
}

// A won challenge has its own event and success screen, and leaves the race and the player's
// stored index alone. Claiming leads back to the player's own level through the ordinary start,
// which must happen once only.
TEST_F(FlowTest, WonChallengeInitialisesThePlayersLevelOnceWithoutLevelEvents) {
    StartGame();
    ChallengeManager::Instance()->SpawnChallengeLevel(7, 3);
    ASSERT_TRUE(levels->IsChallengeLevel());
    // Challenge levels are numbered from 10000 up in the level manager: challenge 3 gives 10003.
    // This keeps them apart from the player's own index, which stays 0.
    ASSERT_EQ(levels->GetLevelIndex(), 10003);
    gm->SetStateThrowMode();
    // Both counts are taken after the challenge has started, so the differences checked below
    // belong to the win and the claim alone.
    const int adsBefore = ads->interstitialRequests();
    const int raceStartsBefore = race->levelStarts();
    trace.clear();

    gm->OnLevelCompleted(nullptr);

    EXPECT_EQ(trace, (Strings{"event:challenge_level_completed"}));
    EXPECT_EQ(IntParam(*LastEvent("challenge_level_completed"), "challenge_level"), 3);
    // The challenge number is part of the key, so completion is remembered separately for each
    // challenge.
    EXPECT_EQ(VeskPrefAdapter::GetInt("CompleteLevelPref3", 0), 1);
    EXPECT_EQ(race->levelCompletes(), 0);
    ASSERT_TRUE(Shown(Screen_<ChallengeSuccessCanvas>()));
    EXPECT_FALSE(Shown(Screen_<SuccessCanvasController>()));

    trace.clear();
    Screen_<ChallengeSuccessCanvas>()->Claim();

    // A single "state:Start" and "init" pair proves the level was built once; a second pair would
    // mean a doubled start, with a doubled interstitial chance and race start.
    EXPECT_EQ(trace, (Strings{"state:Start", "init", "event:piggy_bank_filled"}));
    EXPECT_EQ(ads->interstitialRequests(), adsBefore + 1) << "one interstitial chance";
    EXPECT_EQ(race->levelStarts(), raceStartsBefore + 1) << "one race level start";
    EXPECT_TRUE(world->FindByName("ChallengeButton", true)->activeSelf());
    EXPECT_EQ(VeskGameManager::GetLevelIndex(), 0);
    EXPECT_FALSE(levels->IsChallengeLevel());
    EXPECT_EQ(levels->GetLevelIndex(), 0);
    EXPECT_EQ(StringParam(*LastEvent("piggy_bank_filled"), "game_state"), "success");
}

// The order differs from an ordinary loss: "init" comes before "state:Start", the failure event
// follows both, and "fail" is absent. The race sees a new level start but no failure.
TEST_F(FlowTest, LostChallengeStartsBeforeTheResetAndStaysInStartWithoutOnLevelFail) {
    StartGame();
    ChallengeManager::Instance()->SpawnChallengeLevel(7, 2);
    gm->SetStateThrowMode();
    const int raceStartsBefore = race->levelStarts();
    // Minus one cannot be a real count, so the checks below also fail if OnLevelInitialize is not
    // raised.
    int raceStartsAtInit = -1;
    int retriesAtInit = -1;
    tokens += VeskGameManager::OnLevelInitialize.Subscribe([&] {
        raceStartsAtInit = race->levelStarts();
        retriesAtInit = levels->retryCount();
    });
    trace.clear();

    gm->OnLevelFailed();

    EXPECT_EQ(trace, (Strings{"init", "state:Start", "event:challenge_level_failed", "event:piggy_bank_filled"}));
    EXPECT_EQ(raceStartsAtInit, raceStartsBefore + 1);
    EXPECT_EQ(retriesAtInit, 1) << "the challenge lane is reset before OnLevelInitialize";
    EXPECT_EQ(race->levelFails(), 0);
    EXPECT_EQ(IntParam(*LastEvent("challenge_level_failed"), "challenge_level"), 2);
    EXPECT_EQ(StringParam(*LastEvent("piggy_bank_filled"), "game_state"), "fail");
    EXPECT_EQ(gm->CurrentGameState(), GameManager::GameStates::Start);
    EXPECT_TRUE(levels->IsChallengeLevel());
    // Still 10000 plus challenge number 2: the player retries the challenge rather than falling
    // back to the own level.
    EXPECT_EQ(levels->GetLevelIndex(), 10002);
    EXPECT_TRUE(Shown(Screen_<IncrementalCanvasController>()));
    EXPECT_TRUE(world->FindByName("ChallengeButton", true)->activeSelf()) << "shown again after the throw hid it";
}

// Throws and fails the same challenge three times. Failures one and two leave dragging on, the
// third turns it off.
TEST_F(FlowTest, EveryThirdChallengeFailureTurnsDraggingOff) {
    StartGame();
    ChallengeManager::Instance()->SpawnChallengeLevel(7, 1);
    int dragCallbacks = 0;
    gm->OnDragStateChanged = [&] { ++dragCallbacks; };
    const bool expected[] = {true, true, false};
    for (bool dragAfter : expected) {
        gm->SetStateThrowMode();
        gm->OnLevelFailed();
        EXPECT_EQ(gm->IsDragEnable(), dragAfter) << "failure " << ChallengeManager::Instance()->failCount();
    }
    // Three failures but one callback: the two that leave dragging on do not run
    // OnDragStateChanged.
    EXPECT_EQ(dragCallbacks, 1);
}

// The manager pointers are cached statically, so loading the scene a second time must not hand out
// the first scene's objects. The new ones are compared with what a search of the world finds.
TEST_F(FlowTest, ManagersFindTheNewSceneAfterAReload) {
    world->RegisterScene(1, flow_test::BuildGameScene);
    world->LoadSceneNow(1);
    world->Step(kFrame);
    GameManager* first = GameManager::Instance();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(LevelManager::Instance(), nullptr);
    // Instance ids, not addresses: the allocator may reuse the old managers' memory.
    const int firstId = first->GetInstanceID();
    const int firstLevelsId = LevelManager::Instance()->GetInstanceID();

    world->LoadSceneNow(1);

    GameManager* second = GameManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetInstanceID(), firstId);
    EXPECT_EQ(second, world->FindFirstObjectOfType<GameManager>());
    EXPECT_EQ(LevelManager::Instance(), world->FindFirstObjectOfType<LevelManager>());
    EXPECT_NE(LevelManager::Instance()->GetInstanceID(), firstLevelsId);
}

// No scene is built here, so the lookup finds nothing; callers get null together with a logged
// message.
TEST_F(FlowTest, MissingGameManagerIsLoggedAndNull) {
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_TRUE(Logged("An instance of GameManager is needed in the scene, but there is none."));
}

// ShouldSaveProgress counts only on the editor platform. There a skip leaves index 0 stored, so
// the rebuilt level is the same one; on Android the same false flag is ignored and the skip stores
// 1.
TEST_F(FlowTest, EditorRunWithoutSavingKeepsTheStoredIndex) {
    StartGame();
    engine::Application::SetPlatform(engine::RuntimePlatform::Editor);
    gm->ShouldSaveProgress = false;
    gm->SkipLevel();
    EXPECT_EQ(VeskGameManager::GetLevelIndex(), 0);
    EXPECT_EQ(levels->retryCount(), 1) << "the same level is rebuilt, as a retry";
    EXPECT_TRUE(Logged("ShouldSaveProgress is false. Saving is disabled."));

    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    gm->SkipLevel();
    EXPECT_EQ(VeskGameManager::GetLevelIndex(), 1) << "outside the editor the flag does not matter";
}

// The clean-up needs three things at once: the remote switch on, a remote version equal to the
// app's, and no marker for that version. The first row meets them all and each other row breaks
// exactly one.
TEST_F(FlowTest, PreferenceCleanUpRunsOnceForItsVersionAndReloadsTheScene) {
    struct Case {
        const char* name;
        bool enabled;
        const char* version;  // the remote clean-up version; the app runs 1.2.3
        bool alreadyCleaned;
        bool cleans;
    };
    const Case cases[] = {
        {"switched on for this version", true, "1.2.3", false, true},
        {"switched off", false, "1.2.3", false, false},
        {"another version", true, "1.2", false, false},
        {"done before", true, "1.2.3", true, false},
    };
    world->RegisterScene(1, flow_test::BuildGameScene);
    for (const auto& c : cases) {
        // The first row leaves the marker for 1.2.3 behind. Without this wipe the later rows would
        // be refused because of it and would pass for the wrong reason.
        VeskPrefAdapter::DeleteAll();
        RemoteConfig::GetInstance().Clear();
        RemoteConfig::GetInstance().SetValues({{"is_pref_clean_up_enabled_v1.2.3", c.enabled ? "true" : "false"},
                                               {"pref_clean_up_version_v1.2.3", c.version}});
        if (c.alreadyCleaned) VeskPrefAdapter::SetInt(std::string("is_pref_cleaned_up_") + c.version, 1);
        world->LoadSceneNow(1);
        world->Step(kFrame);
        // Stored after the scene is up, as a probe: wiped preferences read back as 0, untouched
        // ones as 6.
        VeskPrefAdapter::SetInt(VeskGameManager::LevelSaveString, 6);
        GameManager* before = GameManager::Instance();
        // A handle, not the address: the reloaded manager may well take the freed one's room.
        const engine::Ref<GameManager> beforeHandle(before);
        const int loads = world->sceneLoadCount();

        before->CleanUpPrefs();
        // The load count is compared after this step, so a reload that waits for the next frame is
        // included.
        world->Step(kFrame);

        EXPECT_EQ(VeskGameManager::GetLevelIndex(), c.cleans ? 0 : 6) << c.name;
        EXPECT_EQ(world->sceneLoadCount(), loads + (c.cleans ? 1 : 0)) << c.name;
        if (c.cleans) {
            // The marker has to be present after the wipe, otherwise the next call would wipe the
            // preferences again.
            EXPECT_EQ(VeskPrefAdapter::GetInt("is_pref_cleaned_up_1.2.3", 0), 1) << c.name;
            EXPECT_FALSE(beforeHandle) << "the old scene's manager is destroyed";
            ASSERT_NE(GameManager::Instance(), nullptr) << "the reloaded scene's manager";
            EXPECT_EQ(GameManager::Instance(), world->FindFirstObjectOfType<GameManager>());
        }
    }
}

// One row is a stored index, an operation and the index expected afterwards. The operations are
// lambdas without captures, which is what lets them convert to plain function pointers.
struct IndexCase {
    const char* name;
    int startIndex;
    void (*op)(GameManager&);
    int expectedIndex;
};

// A negative stored index is raised to 0 before the operation counts from it: skip from -4 gives
// 1, not -3, and previous from -4 gives 0. A jump to -2 lands on 0 too.
TEST_F(FlowTest, LevelIndexOperationsNeverGoBelowTheFirstLevel) {
    const IndexCase cases[] = {
        {"skip", 4, [](GameManager& g) { g.SkipLevel(); }, 5},
        {"previous", 4, [](GameManager& g) { g.PreviousLevel(); }, 3},
        {"previous at the first level", 0, [](GameManager& g) { g.PreviousLevel(); }, 0},
        {"jump", 0, [](GameManager& g) { g.JumpToLevel(9); }, 9},
        {"jump below the first level", 3, [](GameManager& g) { g.JumpToLevel(-2); }, 0},
        {"restart", 6, [](GameManager& g) { g.RestartLevel(); }, 6},
        {"restart from a stored negative index", -4, [](GameManager& g) { g.RestartLevel(); }, 0},
        {"skip from a stored negative index", -4, [](GameManager& g) { g.SkipLevel(); }, 1},
        {"previous from a stored negative index", -4, [](GameManager& g) { g.PreviousLevel(); }, 0},
    };
    StartGame();
    for (const auto& c : cases) {
        VeskPrefAdapter::SetInt(VeskGameManager::LevelSaveString, c.startIndex);
        trace.clear();
        c.op(*gm);
        EXPECT_EQ(VeskGameManager::GetLevelIndex(), c.expectedIndex) << c.name;
        EXPECT_EQ(levels->GetLevelIndex(), c.expectedIndex) << c.name << ": the level is built";
        // The operations go straight to building the level, without raising start, complete or
        // fail.
        EXPECT_EQ(trace, (Strings{"state:Start", "init"})) << c.name;
    }
}

// A damaged or edited save can hold a negative level: the game shows and plays level 1, and
// winning it goes on to level 2.
TEST_F(FlowTest, AStoredNegativeLevelIsShownAndPlayedAsLevelOne) {
    // With -1, a plain index plus one would show level 0; INT_MIN is the far end of the range.
    for (int stored : {-1, -37, INT_MIN}) {
        SCOPED_TRACE(stored);
        // Each stored value gets its own world. The subscriptions are dropped before the world
        // they were made in, and the old world is destroyed before the new one is constructed;
        // assigning directly would construct the new one while the old still lived.
        tokens.Clear();
        world.reset();
        world = std::make_unique<engine::World>();
        StartCore();
        // Must be stored before StartGame, because the first level is built from this preference.
        VeskPrefAdapter::SetInt(VeskGameManager::LevelSaveString, stored);
        StartGame();
        EXPECT_EQ(VeskGameManager::GetLevel(), 1);
        EXPECT_EQ(levels->GetLevelIndex(), 0);
        EXPECT_EQ(engine::StateDump::Collect()["level"], 1);
        EXPECT_EQ(Screen_<TopBarCanvasController>()->levelText()->text(), "LEVEL 1");

        gm->SetStateThrowMode();
        gm->OnLevelCompleted(nullptr);
        Screen_<SuccessCanvasController>()->Claim();
        // Reads the preference directly instead of through GetLevelIndex, so the saved value
        // itself is proven to be 1 and not merely corrected on reading.
        EXPECT_EQ(VeskPrefAdapter::GetInt(VeskGameManager::LevelSaveString, -1), 1);
        EXPECT_EQ(levels->GetLevelIndex(), 1);
    }
}

// The remote value is a level number, not an index: with "5" the button stays hidden at index 3,
// which is level 4, and shows at index 4. With no value set, index 1 is the first to show it.
TEST_F(FlowTest, NoAdsButtonShowsFromTheRemoteLevelOn) {
    struct Case {
        const char* remote;  // null: the default, level 2
        int levelIndex;
        bool shown;
    };
    const Case cases[] = {{nullptr, 0, false}, {nullptr, 1, true}, {"5", 3, false}, {"5", 4, true}, {"5", 7, true}};
    StartGame();
    auto* noAds = Screen_<NoAdsUiController>();
    for (const auto& c : cases) {
        RemoteConfig::GetInstance().Clear();
        if (c.remote)
            RemoteConfig::GetInstance().SetValues(
                {{"no_ads_button_enable_level_v" + engine::Application::version(), c.remote}});
        // The button could still be up from the previous row, so it is hidden first; only
        // RestartLevel can then bring it back.
        noAds->HideButton();
        VeskPrefAdapter::SetInt(VeskGameManager::LevelSaveString, c.levelIndex);
        gm->RestartLevel();
        EXPECT_EQ(noAds->buttonShown(), c.shown) << "level number " << c.levelIndex + 1 << " remote "
                                         << (c.remote ? c.remote : "default");
    }
}

// The dump gives the level as a number starting at 1 and the state as text. It is collected afresh
// on each call, so the throw is visible in the second one.
TEST_F(FlowTest, DumpShowsTheLevelStateBalancesAndShownScreens) {
    StartGame();
    auto dump = engine::StateDump::Collect();
    EXPECT_EQ(dump["level"], 1);
    EXPECT_EQ(dump["gameState"], "Start");
    EXPECT_EQ(dump["money"], CurrencyManager::Instance()->money());
    EXPECT_EQ(dump["inLevelMoney"], 0);
    auto shown = dump["screensShown"];
    EXPECT_NE(std::find(shown.begin(), shown.end(), "TopBarCanvasController"), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "SuccessCanvasController"), shown.end());

    gm->SetStateThrowMode();
    EXPECT_EQ(engine::StateDump::Collect()["gameState"], "Throw");
}

}  // namespace
