#pragma once
// Developer tools in the game scene: the column power overlay, the developer console menu
// (drawn over the game when enabled for the device) with its script commands, and the
// camera editor.
class GameInstall;

namespace dev_tools {
void Install(GameInstall& game);
}
