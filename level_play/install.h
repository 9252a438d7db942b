#pragma once
// Level play's part of the game scene: the level, boss and throw managers.
class GameInstall;

namespace level_play {
void Install(GameInstall& game);
}
