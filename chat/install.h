#pragma once
class GameInstall;

namespace chat {
// Adds the team chat's host to the game scene when a social URL is set; otherwise nothing.
void Install(GameInstall& game);
}  // namespace chat
