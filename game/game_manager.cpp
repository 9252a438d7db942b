/*
 * Runs the game from start-up through level after level. Awake takes over the shared session and
 * initialises the managers, and Start brings up the first level. A throw then moves the state on,
 * and a win or a loss normally leads back to OnLevelInitialized, with the saved index advanced
 * only on a win. Challenge levels leave that path early and restore the player's own level another
 * way. Other features hook in through the session's events, so the order in which those are raised
 * is part of the contract. The session outlives this object, which therefore detaches itself when
 * destroyed.
 */
#include "game/game_manager.h"

#include <utility>

#include "engine/application.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/log.h"
#include "engine/state_dump.h"
#include "engine/world.h"
#include "foundation/currency_manager.h"
#include "foundation/device_resolution_manager.h"
#include "foundation/game_constants.h"
#include "game/game_event_handler.h"
#include "foundation/remote_config_utility.h"
#include "foundation/settings_manager.h"
#include "foundation/time_manager.h"
#include "foundation/type_name.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_pref_adapter.h"
#include "level_play/boss_manager.h"
#include "level_play/level_manager.h"
#include "level_play/objects/resettable_object.h"
#include "level_play/throw/throw_manager.h"
#include "merge_board/grid_manager.h"
#include "merge_board/incremental/incremental_canvas_controller.h"
#include "meta_features/challenge/challenge_manager.h"
#include "monetization/iap/ia_purchase_manager.h"
#include "presentation/camera_manager.h"
#include "presentation/screens/coin_offer_canvas_controller.h"
#include "presentation/screens/piggy_bank_canvas_controller.h"
#include "presentation/screens/skip_level_canvas_controller.h"
#include "presentation/screens/success_canvas_controller.h"
#include "presentation/screens/top_bar_canvas_controller.h"
#include "presentation/ui_manager.h"

namespace {

// A screen that is not there is skipped, so the flow also runs in a scene without it.
template <class Screen>
void ShowScreen() {
    if (auto* s = UiManager::Get<Screen>()) s->Show();
}

template <class Screen>
void HideScreen() {
    if (auto* s = UiManager::Get<Screen>()) s->Hide();
}

// Has to match the names in RegisterStateDump, because OnDestroy unregisters from this list. A key
// left out would keep its callback, and those for gameState and screensShown hold a pointer to
// this object.
const char* const kDumpKeys[] = {"level",        "gameState",    "money",     "gold",
                                 "inLevelMoney", "screensShown", "shownMoney", "shownGold"};

}  // namespace

// The cached manager is used only while neither it nor its object is being destroyed, as can
// happen around a scene reload. Otherwise the current world is searched; no world or no manager
// logs an error and returns null.
GameManager* GameManager::Instance() {
    GameManager* cached = _instance.get();
    if (cached && !cached->IsDestroying() && !cached->gameObject().IsDestroying()) return cached;
    _instance.reset();
    auto* world = engine::World::CurrentOrNull();
    GameManager* found = world ? world->FindFirstObjectOfType<GameManager>() : nullptr;
    if (!found) {
        engine::Log::Error("An instance of " + TypeName<GameManager>() + " is needed in the scene, but there is none.");
        return nullptr;
    }
    _instance = found;
    return found;
}

// Forgets the cached pointer only; the manager itself is untouched, and the next Instance()
// searches the world again.
void GameManager::ResetInstance() { _instance.reset(); }

std::string GameManager::ToString(GameStates state) {
    switch (state) {
        case GameStates::Start: return "Start";
        case GameStates::Throw: return "Throw";
        case GameStates::LevelComplete: return "LevelComplete";
    }
    // Reached only by a value outside the enum, which is then given as its number.
    return std::to_string(static_cast<int32_t>(state));
}

void GameManager::Awake() {
    session().Restart(this);
    // The member is read at each call, so a listener set later is still reached and an unset one
    // is skipped.
    session().OnDragStateChanged = [this] {
        if (OnDragStateChanged) OnDragStateChanged();
    };
    // Level objects get their timings pushed to them here; OnDestroy puts the defaults back.
    ExplosionResettable::SetBreakTimings({BlowDuration, DropDuration, ScaleDuration});
    _fpsCounter = std::make_unique<FpsCounter>();
    Initialize();
    RegisterStateDump();
}

// The order matters: later managers read what earlier ones set up.
void GameManager::Initialize() {
    // Logs the name before running the step, so if start-up stops, the last line tells which
    // manager it was in.
    auto step = [this](const char* name, auto&& init) {
        _log.Log(std::string("Initialize ") + name);
        init();
    };
    step("UiManager", [] {
        UiManager::Instance()->Initialize();
        UiManager::Instance()->Preload<SuccessCanvasController>();
    });
    step("TimeManager", [] { TimeManager::Instance()->Initialize(); });
    step("GridManager", [] { GridManager::Instance()->Initialize(); });
    step("GameEventHandler", [] { GameEventHandler::Instance()->Initialize(); });
    step("LevelManager", [] { LevelManager::Instance()->Initialize(); });
    step("ThrowManager", [] { ThrowManager::Instance()->Initialize(); });
    step("IAPurchaseManager", [] { IAPurchaseManager::Instance()->Initialize(); });
    step("DeviceResolutionManager", [] { DeviceResolutionManager::Instance()->Init(); });
}

void GameManager::Start() {
    _log.Log("First level");
    // Safe to load a level here because Awake has already initialised the managers it uses.
    OnLevelInitialized();
    _log.Log("Time in app");
    StartRoutine(VeskEvent::SendSocialSdkTimeSpentInApp());
    _log.Log("Cached events");
    VeskEvent::SendCachedEvent();
    StartRoutine(SendPrefRoutine());
    // After the first level's start step: the race's level start of the first level runs
    // before the race is set up.
    _log.Log("Race");
    session().OnFlowStarted.Invoke();
    _log.Log("Settings");
    SettingsManager::InitializeValue();
}

void GameManager::Update() { _fpsCounter->Update(); }

// Only the manager that the session still names may clear it. If a newer one has already restarted
// the session, clearing it here would cut that one off.
void GameManager::OnDestroy() {
    // The session outlives this object: drop what points back at it.
    if (session().FlowOrNull() == this) {
        session().SetFlow(nullptr);
        session().OnDragStateChanged = nullptr;
        ExplosionResettable::SetBreakTimings({});
    }
    for (auto* key : kDumpKeys) engine::StateDump::Unregister(key);
}

void GameManager::OnApplicationQuit() { VeskPrefAdapter::OnApplicationQuit(); }

// Waits for two frame ends before exporting, so the export stays out of the first level's
// start-up.
engine::Routine GameManager::SendPrefRoutine() {
    co_await engine::EndOfFrame{};
    co_await engine::EndOfFrame{};
    _log.Log("Preferences export");
    VeskPrefAdapter::SendPrefEvent();
}

// Real time, so the game's time scale neither stretches nor stops the wait. Both parameters are
// taken by value because a coroutine keeps copies of them across the wait, while a reference could
// dangle. The action has to check for itself that its target still exists.
engine::Routine GameManager::AfterRealSeconds(float seconds, std::function<void()> action) {
    co_await engine::WaitForSecondsRealtime{seconds};
    action();
}

void GameManager::SetGameState(GameStates state) { session().SetGameState(state); }

// With isHooksReturnedBase the incremental screen waits for HookBackDuration, but the camera and
// the state change at once. The state can therefore be Start while that screen is still hidden.
void GameManager::SetStateStartMode(bool isHooksReturnedBase) {
    SuccessCanvasController::SetContainer(true);
    if (isHooksReturnedBase)
        StartRoutine(AfterRealSeconds(ThrowManager::Instance()->throwConfig().HookBackDuration,
                                      [] { ShowScreen<IncrementalCanvasController>(); }));
    else
        ShowScreen<IncrementalCanvasController>();
    CameraManager::Instance()->SetCamera(VeskCameraType::Start, 0.2f);
    SetGameState(GameStates::Start);
}

void GameManager::OnLevelInitialized() {
    SetStateStartMode(false);
    auto* levels = LevelManager::Instance();
    // The saved index counts from zero and levels from one: index 24 loads level 25.
    levels->LoadLoopedLevel(GetLevelIndex() + 1);
    // Comes after the load, so listeners to the level's initialisation find the new level in
    // place. The objective below is read after the load for the same reason.
    LevelInitialized();
    ShowScreen<TopBarCanvasController>();
    ShowScreen<PiggyBankCanvasController>();
    GameEventHandler::Instance()->OnObjectiveUpdate(levels->GetLevelObjective());
    OnLevelStarted();
}

void GameManager::OnLevelStarted() {
    auto* thrower = ThrowManager::Instance();
    if (thrower->isDebugging) {
        // The thrower may be gone when the second is over, so the delayed call holds a Ref and
        // tests it.
        engine::Ref<ThrowManager> t(thrower);
        StartRoutine(AfterRealSeconds(1.f, [t] {
            if (t) t->Dev_EnableDebugging();
        }));
    }
    _fpsCounter->StartCalculateFps();
    // The interstitial and no-ads chances, then the race.
    session().OnLevelStarted.Invoke();
}

// The start of the level is announced before anything is thrown, and the state changes last, so
// state listeners run when the throw has already been set off.
void GameManager::SetStateThrowMode() {
    LevelStart();
    HideCanvases();
    CameraManager::Instance()->SetCamera(VeskCameraType::InGame, 1.f);
    ThrowManager::Instance()->ThrowAll();
    SetGameState(GameStates::Throw);
}

void GameManager::HideCanvases() {
    HideScreen<IncrementalCanvasController>();
    HideScreen<SkipLevelCanvasController>();
    HideScreen<CoinOfferCanvasController>();
    // Closes the way into challenges during the throw; the challenge branches of OnLevelCompleted
    // and OnLevelFailed open it again.
    if (auto* topBar = UiManager::Get<TopBarCanvasController>()) topBar->EnableChallengeLevel(false);
    // GameEventHandler shows the bank again when the shredder pull begins.
    if (GameConstants::IsShredderMode()) HideScreen<PiggyBankCanvasController>();
}

// Ends the fps measurement and saves the money won for both kinds of level, then splits. onAction
// is run only on the ordinary path, once the success screen hands control back.
void GameManager::OnLevelCompleted(std::function<void()> onAction) {
    ++_seasonLevelComplete;
    _fpsCounter->EndCalculateFpsOnWin();
    CurrencyManager::Instance()->SaveInGameMoney();

    auto* levels = LevelManager::Instance();
    if (levels->IsChallengeLevel()) {
        // The challenge feature initialises the player's level itself when its screen
        // closes, which raises OnLevelInitialize and runs the level start; raising them
        // again here would try a second interstitial and start the race twice. Only the
        // way back into challenges opens again.
        engine::Ref<GameManager> self(this);
        ChallengeManager::Instance()->OnChallengeCompleted(levels->GetLevelIndex(), [self] {
            if (!self) return;
            if (auto* topBar = UiManager::Get<TopBarCanvasController>()) topBar->EnableChallengeLevel(true);
        });
        return;
    }
    if (levels->IsBossLevel()) BossManager::Instance()->OnBossLevelCompleted();
    LevelComplete();
    session().OnLevelWon.Invoke();

    engine::Ref<GameManager> self(this);
    auto next = [self, onAction = std::move(onAction)] {
        if (!self) return;
        if (onAction) onAction();
        // Runs before SaveLevel because it counts from the index of the level just won. With index
        // 4, level 5, it resets the data for level 6, SaveLevel stores 5, and OnLevelInitialized
        // then loads 5 + 1 = 6.
        LevelManager::Instance()->sessionUtility().ResetData(GetLevelIndex() + 2);
        self->SaveLevel(GetLevelIndex() + 1);
        self->OnLevelInitialized();
        GridManager::Instance()->UpdateGrid();
        if (auto* piggy = UiManager::Get<PiggyBankCanvasController>()) piggy->SendCollectedAmountEvent(true);
    };
    // Without a success screen the next level starts at once, so a missing screen cannot hold up
    // progress.
    if (auto* success = UiManager::Get<SuccessCanvasController>())
        success->Show(next);
    else
        next();
}

// Unlike the overload with an action, this only announces that the level is about to end; it saves
// nothing and does not change the state.
void GameManager::OnLevelCompleted() { session().OnBeforeLevelEnd.Invoke(); }

void GameManager::OnLevelFailed() {
    ++_seasonLevelFail;
    _fpsCounter->EndCalculateFpsOnFail();
    CurrencyManager::Instance()->SaveInGameMoney();

    auto* levels = LevelManager::Instance();
    // A lost challenge does not go through OnLevelInitialized: the earlier level is spawned again
    // here, and its initialisation and objective follow once it is in place.
    if (levels->IsChallengeLevel()) {
        OnLevelStarted();
        levels->SpawnPreviousLevel();
        LevelInitialized();
        GameEventHandler::Instance()->OnObjectiveUpdate(levels->GetLevelObjective());
        SetStateStartMode(false);
        ChallengeManager::Instance()->OnChallengeFailed(levels->GetLevelIndex());
        if (auto* piggy = UiManager::Get<PiggyBankCanvasController>()) piggy->SendCollectedAmountEvent(false);
        ShowScreen<IncrementalCanvasController>();
        if (auto* topBar = UiManager::Get<TopBarCanvasController>()) topBar->EnableChallengeLevel(true);
        return;
    }
    if (levels->IsBossLevel()) BossManager::Instance()->OnBossLevelFailed();
    LevelFail();
    session().OnLevelLost.Invoke();
    // The saved index has not moved, so this loads the same level again.
    OnLevelInitialized();
    if (auto* piggy = UiManager::Get<PiggyBankCanvasController>()) piggy->SendCollectedAmountEvent(false);
}

// A second call while the state is already LevelComplete is ignored together with its action, so
// one win is not counted or paid twice.
void GameManager::SetStateLevelCompleteMode(std::function<void()> onAction) {
    if (CurrentGameState() == GameStates::LevelComplete) return;
    // Set before OnLevelCompleted, which without a success screen goes straight on to the next
    // level and its Start state; setting it afterwards would overwrite that.
    SetGameState(GameStates::LevelComplete);
    OnLevelCompleted(std::move(onAction));
}

// Wipes the saved preferences at most once per configured version: the switch must be on, the
// marker not yet set and the running version equal to the configured one. For "1.2.3" the marker
// is "is_pref_cleaned_up_1.2.3".
void GameManager::CleanUpPrefs() {
    auto& remote = RemoteConfigUtility::GetInstance();
    const std::string version = remote.GetString(RemoteKey::PREF_CLEAN_UP_VERSION);
    const std::string marker = "is_pref_cleaned_up_" + version;
    if (!remote.GetBool(RemoteKey::IS_PREF_CLEAN_UP_ENABLED)) return;
    if (VeskPrefAdapter::GetInt(marker, 0) == 1) return;
    if (engine::Application::version() != version) return;
    // Sent before the wipe, while the player's saved level can still be read.
    VeskEvent::Event("force_cleanup_prefs", GetLevel());
    VeskPrefAdapter::DeleteAll();
    // Written after DeleteAll, which would otherwise remove it and let the wipe run again after
    // each reload.
    VeskPrefAdapter::SetInt(marker, 1);
    VeskPrefAdapter::Save();
    auto& world = gameObject().world();
    // Reloads the scene so that managers which have already read the old preferences start afresh.
    world.LoadScene(world.activeScene());
    engine::Log::Info("Prefs Cleaned Up!");
}

void GameManager::RegisterStateDump() {
    using nlohmann::ordered_json;
    engine::StateDump::Register("level", [] { return ordered_json(GetLevel()); });
    engine::StateDump::Register("gameState", [this] { return ordered_json(ToString(CurrentGameState())); });
    // Wraps a getter in a callback that finds the currency manager anew for each dump, so no
    // pointer to it is kept. Without a world or a manager the value is JSON null rather than a
    // misleading zero.
    auto currency = [](auto read) {
        return [read]() -> ordered_json {
            auto* world = engine::World::CurrentOrNull();
            auto* c = world ? world->FindFirstObjectOfType<CurrencyManager>() : nullptr;
            return c ? ordered_json(read(*c)) : ordered_json();
        };
    };
    engine::StateDump::Register("money", currency([](const CurrencyManager& c) { return c.money(); }));
    engine::StateDump::Register("gold", currency([](const CurrencyManager& c) { return c.gold(); }));
    engine::StateDump::Register("inLevelMoney", currency([](const CurrencyManager& c) { return c.inGameMoney(); }));
    engine::StateDump::Register("screensShown", [this] {
        ordered_json shown = ordered_json::array();
        // The search is by base class, and typeid on the dereferenced pointer then gives the name
        // of the actual screen class. A screen without a canvas is left out; one without a group
        // is judged by its canvas alone.
        for (auto* screen : gameObject().world().FindObjectsOfType<CanvasController>()) {
            auto* canvas = screen->GetComponent<engine::Canvas>();
            auto* group = screen->GetComponent<engine::CanvasGroup>();
            // A screen fading out is on its way to hidden.
            if (canvas && canvas->enabled() && (!group || group->interactable()))
                shown.push_back(ReadableTypeName(typeid(*screen).name()));
        }
        return shown;
    });
    // The top bar's balances: the saved ones less the rewards still flying in.
    engine::StateDump::Register("shownMoney", [] { return ordered_json(CurrencyManager::GetShownMoney()); });
    engine::StateDump::Register("shownGold", [] { return ordered_json(CurrencyManager::GetShownGold()); });
}
