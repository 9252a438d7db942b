#pragma once
// The game flow: starts every subsystem's manager in a fixed order when the game scene
// wakes, shows the first level on its first frame, keeps the game state and drives the
// road of one level: initialise, start, throw, then completion (success screen, next
// level) or failure (the same level again). Main thread only.
//
//   GameManager::Instance()->SetStateThrowMode();   // the throw button
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "foundation/fps_counter.h"
#include "foundation/game_session.h"
#include "foundation/vesk_game_manager.h"
#include "foundation/vlogger.h"

class GameManager : public VeskGameManager, public IGameFlow {
public:
    // The state lives in the world's GameSession, where every layer can read it.
    using GameStates = GameSession::GameStates;

    // The scene's game manager, found on first use. A cached one that is gone (a scene
    // reload) counts as missing, so the new scene's is found instead.
    static GameManager* Instance();
    // Process start, before the first scene loads.
    static void ResetInstance();

    // Made anew each time a game manager wakes.
    inline static engine::Event<GameStates>& OnGameStateChange = GameSession::OnGameStateChange;
    // Runs before the drag flag changes.
    std::function<void()> OnDragStateChanged;

    float BlowDuration = 0.6f;
    float DropDuration = 0.8f;
    float ScaleDuration = 0.2f;
    int SpawnLevel = 1;
    bool ShouldSyncRemote = false;

    GameStates CurrentGameState() const { return session().CurrentGameState(); }
    void SetCurrentGameState(GameStates state) { session().SetCurrentGameState(state); }
    static std::string ToString(GameStates state);

    void SetGameState(GameStates state);
    // The flow always passes false; true waits for the hooks to come back first.
    void SetStateStartMode(bool isHooksReturnedBase);
    // The throw button.
    void SetStateThrowMode() override;
    static void HideCanvases();

    void OnLevelInitialized() override;
    void OnLevelStarted() override;
    // The throw system, when the objective is met.
    void OnLevelCompleted(std::function<void()> onAction) override;
    // Not on the level road: only the before-level-end interstitial chance.
    void OnLevelCompleted() override;
    void OnLevelFailed() override;
    void SetStateLevelCompleteMode(std::function<void()> onAction);
    void Dev_CompleteLevel() { OnLevelCompleted(nullptr); }

    // Once per app version, when switched on remotely: wipes every preference and reloads
    // the scene.
    void CleanUpPrefs();

    bool IsDragEnable() const { return session().IsDragEnable(); }
    void SetDragEnable(bool enable) { session().SetDragEnable(enable); }
    bool IsTutorialState() const { return session().IsTutorialState(); }
    void SetTutorial(bool on) { session().SetTutorial(on); }
    void PauseGameplay() { session().SetGameplayPaused(true); }
    void UnpauseGameplay() { session().SetGameplayPaused(false); }
    bool IsGameplayPaused() const { return session().IsGameplayPaused(); }
    int GetSeasonLevelComplete() const override { return _seasonLevelComplete; }
    int GetSeasonLevelFail() const override { return _seasonLevelFail; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    void Initialize();
    void RegisterStateDump();
    engine::Routine SendPrefRoutine();
    engine::Routine AfterRealSeconds(float seconds, std::function<void()> action);

    inline static engine::Ref<GameManager> _instance;

    // Remote-switched trace of the start-up steps ("is_vlogger_GameManager").
    VLogger _log{"GameManager", false};

    GameSession& session() const { return GameSession::Of(gameObject().world()); }
    std::unique_ptr<FpsCounter> _fpsCounter;
    int _seasonLevelComplete = 0;
    int _seasonLevelFail = 0;
};
