#pragma once
// The board's size. The rest of the game assumes five columns two world units apart;
// the board manager's row rule rewrites the height.
#include "foundation/game_constants.h"

struct GridConfig {
    int GridWidth = GameConstants::GRID_COUNT;
    int GridHeight = 2;
    // World units between neighbouring cells.
    int CellSize = 2;
};
