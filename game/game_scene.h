#pragma once
// The game scene (build index 1), put together from every library's install in a fixed
// order; the game flow's own managers come last, the game manager last of all, so that it
// starts the others in its fixed order when it wakes.
#include "foundation/game_install.h"

namespace engine {
class World;
}

// Every library's install, in the game's order, then the game flow's own part.
void InstallGame(GameInstall& game);

void BuildGameScene(engine::World& world, const GameSceneOptions& options = {});
