#pragma once
// Partial: only what the game flow needs so far; the full class comes later.
//
// The race against bots. Until the race exists it only counts what the game flow reports.
#include "engine/event.h"
#include "foundation/scene_singleton.h"

class RaceManager : public SceneSingleton<RaceManager> {
public:
    void Initialize() { _initialized = true; }
    void OnLevelStart() { ++_levelStarts; }
    void OnLevelComplete() { ++_levelCompletes; }
    void OnLevelFail() { ++_levelFails; }

    bool initialized() const { return _initialized; }
    int levelStarts() const { return _levelStarts; }
    int levelCompletes() const { return _levelCompletes; }
    int levelFails() const { return _levelFails; }

protected:
    // Rides on the game flow's level road.
    void Awake() override;
    void OnDestroy() override { _tokens.Clear(); }

private:
    bool _initialized = false;
    int _levelStarts = 0;
    int _levelCompletes = 0;
    int _levelFails = 0;
    engine::EventTokens _tokens;
};
