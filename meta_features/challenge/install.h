#pragma once
// Challenge levels in the game scene: the challenge-won screen and the challenge manager.
class GameInstall;

namespace challenge {
void Install(GameInstall& game);
}
