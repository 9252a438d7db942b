#pragma once
// Developer tools in the game scene: the column power overlay.
class GameInstall;

namespace dev_tools {
void Install(GameInstall& game);
}
