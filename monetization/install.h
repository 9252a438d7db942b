#pragma once
// Ads and purchases in the game scene: the no-ads screen, the purchase and ad managers.
class GameInstall;

namespace monetization {
void Install(GameInstall& game);
}
