#pragma once
// Level play's part of the game: the hook templates and the level, boss and throw managers.
class GameInstall;

namespace level_play {
void Install(GameInstall& game);
}
