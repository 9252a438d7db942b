#pragma once
// The board's size. The rest of the game assumes five columns two world units apart;
// the board manager's row rule rewrites the height.
#include "foundation/game_constants.h"

struct GridConfig {
    // The rows the board can be played with: a new player's two up to twice the five the
    // buyable rows and the camera are laid out for. Remote and stored row counts are
    // clamped to this when they are read.
    static constexpr int kMinHeight = 2;
    static constexpr int kMaxHeight = 10;

    int GridWidth = GameConstants::GRID_COUNT;
    int GridHeight = 2;
    // World units between neighbouring cells.
    int CellSize = 2;
};
