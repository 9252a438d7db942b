#pragma once
// The race against bots in the game scene: its manager.
class GameInstall;

namespace race {
void Install(GameInstall& game);
}
