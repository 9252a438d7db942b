#pragma once
// What every layer may know of the game flow without depending on it: the game state, the
// drag switch, the tutorial flag and the pause, and the few requests the board, the lane
// and the features make of the flow (throw, level won or lost, show the player's level).
// The game flow (GameManager) drives it and answers the requests; until one has woken,
// the state reads as a fresh game's and requests are logged and dropped. One per world.
//
//   auto& session = GameSession::Of(world);
//   if (session.CurrentGameState() == GameSession::GameStates::Start && session.IsDragEnable()) ...
//   session.Flow()->SetStateThrowMode();
#include <cstdint>
#include <functional>

#include "engine/event.h"
#include "engine/world.h"

// The requests lower layers make of the game flow.
class IGameFlow {
public:
    virtual ~IGameFlow() = default;
    virtual void SetStateThrowMode() = 0;
    // The throw system, when the objective is met.
    virtual void OnLevelCompleted(std::function<void()> onAction) = 0;
    virtual void OnLevelFailed() = 0;
    // Builds and shows the player's level again (a challenge's way back).
    virtual void OnLevelInitialized() = 0;
    // Levels won and lost since the app started (the ad rules count on them).
    virtual int GetSeasonLevelComplete() const = 0;
    virtual int GetSeasonLevelFail() const = 0;
};

class GameSession : public engine::EngineSystem {
public:
    enum class GameStates : int32_t { Start = 0, Throw = 1, LevelComplete = 2 };

    explicit GameSession(engine::World&) {}
    // The session of the world, made on first use.
    static GameSession& Of(engine::World& world) { return world.Get<GameSession>(); }
    // The current world's, or nullptr without one.
    static GameSession* Current();

    // Every state change, after it is stored. Made anew each time a game flow wakes.
    inline static engine::Event<GameStates> OnGameStateChange;

    // The level road, raised by the game flow, for the features that ride on it. They stay
    // across a flow's restart, so features may subscribe before the flow wakes.
    // The flow's first frame, after the first level has started.
    engine::Event<> OnFlowStarted;
    // Every level start, once the level is shown.
    engine::Event<> OnLevelStarted;
    // An ordinary level won, after VeskGameManager::OnLevelComplete; lost, after OnLevelFail.
    engine::Event<> OnLevelWon;
    engine::Event<> OnLevelLost;
    // The chance just before a level's end (the flow's OnLevelCompleted without an action).
    engine::Event<> OnBeforeLevelEnd;
    // Every column of a throw has been thrown (the throw system raises it).
    engine::Event<> OnAllColumnsThrown;

    GameStates CurrentGameState() const { return _state; }
    void SetCurrentGameState(GameStates state) { _state = state; }
    // Stores the state, then raises OnGameStateChange.
    void SetGameState(GameStates state);

    // Runs before the drag flag changes.
    std::function<void()> OnDragStateChanged;
    bool IsDragEnable() const { return _dragEnable; }
    void SetDragEnable(bool enable);

    bool IsTutorialState() const { return _tutorial; }
    void SetTutorial(bool on) { _tutorial = on; }
    bool IsGameplayPaused() const { return _paused; }
    void SetGameplayPaused(bool paused) { _paused = paused; }

    // A new game flow starts from a fresh game's state; its requests go to `flow`.
    void Restart(IGameFlow* flow);
    // The flow answering requests, or nullptr (logged) when none is awake.
    IGameFlow* Flow() const;
    IGameFlow* FlowOrNull() const { return _flow; }
    void SetFlow(IGameFlow* flow) { _flow = flow; }

private:
    GameStates _state = GameStates::Start;
    bool _dragEnable = true;
    bool _tutorial = false;
    bool _paused = false;
    IGameFlow* _flow = nullptr;
};
