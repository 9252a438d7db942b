#pragma once
// The daily login reward in the game scene: its screen, the item catalogue and the manager.
class GameInstall;

namespace daily_reward {
void Install(GameInstall& game);
}
