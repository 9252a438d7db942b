#pragma once
class GameInstall;

namespace social {
// Adds the social host to the game scene when a social URL is set; otherwise nothing.
void Install(GameInstall& game);
}  // namespace social
