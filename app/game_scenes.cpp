#include "app/game_scenes.h"

#include "engine/world.h"

// Stand-ins until the game flow exists: it replaces both scenes.
void RegisterGameScenes(engine::World& world) {
    // The loader moves on to the game on its first frame.
    world.RegisterScene(0, [](engine::World& w) { w.LoadScene(1); });
    world.RegisterScene(1, [](engine::World&) {});
}
