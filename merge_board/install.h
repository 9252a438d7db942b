#pragma once
// The board's part of the game: the drag-cell script command, the hook-buying screen, the board camera and the board's managers.
class GameInstall;

namespace merge_board {
void Install(GameInstall& game);
}
