#pragma once
// Partial: only what the game flow and App need so far; the full class comes later.
//
// The merge board. Until the cells exist the board reports the five starting cells of
// its first row, none locked.
#include "foundation/scene_singleton.h"

class GridManager : public SceneSingleton<GridManager> {
public:
    static constexpr int StartingCellCount = 5;

    void Initialize() { _initialized = true; }
    // The rows catch up with the current level.
    void UpdateGrid() { ++_updates; }
    // Usable cells.
    int GetGridCount() const { return StartingCellCount; }
    // Locked or still buyable cells.
    int GetLockedGridCount() const { return 0; }

    bool initialized() const { return _initialized; }
    int updates() const { return _updates; }

private:
    bool _initialized = false;
    int _updates = 0;
};
