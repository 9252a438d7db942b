#pragma once
// The tutorials' part of the game scene: the tutorial pop-up cards.
class GameInstall;

namespace tutorials {
void Install(GameInstall& game);
}
