#pragma once
// The ad kit in the game scene: the stand-in ad network (unless a test put its own SDKs in
// the ad kit's services) and the mediation wrapper, configured, which starts mediation on
// its first frame.
class GameInstall;

namespace ad_kit {
void Install(GameInstall& game);
}
