#pragma once
// The UI framework's part of the game scene: the screen registry and the camera rig.
class GameInstall;

namespace presentation {
void Install(GameInstall& game);
}
