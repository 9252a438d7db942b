#pragma once
// The game services' part of the game scene: the currency manager, the app clock and the device tiers.
class GameInstall;

namespace foundation {
void Install(GameInstall& game);
}
