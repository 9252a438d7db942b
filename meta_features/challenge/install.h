#pragma once
// Challenge levels in the game scene: the menu, the exit button, the challenge-won screen
// and the challenge manager.
class GameInstall;

namespace challenge {
void Install(GameInstall& game);
}
