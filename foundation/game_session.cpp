/*
 * Stores the session's state and tells listeners of changes. Restart empties both change hooks, so
 * listeners must be attached after it, not before.
 */
#include "foundation/game_session.h"

#include "engine/log.h"

[[gnu::hot]] GameSession* GameSession::Current() {
    engine::World* world = engine::World::CurrentOrNull();
    return world ? &world->Get<GameSession>() : nullptr;
}

void GameSession::SetGameState(GameStates state) {
    _state = state;
    OnGameStateChange.Invoke(state);
}

void GameSession::SetDragEnable(bool enable) {
    // Runs on every call, even when enable equals the flag; a handler still reads the old value
    // from IsDragEnable.
    if (OnDragStateChanged) OnDragStateChanged();
    _dragEnable = enable;
}

void GameSession::Restart(IGameFlow* flow) {
    OnGameStateChange = engine::Event<GameStates>();
    OnDragStateChanged = nullptr;
    _state = GameStates::Start;
    _dragEnable = true;
    _tutorial = false;
    _paused = false;
    _flow = flow;
}

IGameFlow* GameSession::Flow() const {
    if (!_flow) engine::Log::Error("An instance of GameManager is needed in the scene, but there is none.");
    return _flow;
}
