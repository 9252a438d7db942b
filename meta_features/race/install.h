#pragma once
// The race against bots in the game scene: its manager and its four screens.
class GameInstall;

namespace race {
void Install(GameInstall& game);
}
