#pragma once
// The achievements in the game scene: the manager and the board's hook achievement.
class GameInstall;

namespace achievements {
void Install(GameInstall& game);
}
