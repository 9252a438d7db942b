#pragma once
// The game's scenes by build index: 0 the loader, 1 the game.
namespace engine {
class World;
}

void RegisterGameScenes(engine::World& world);
