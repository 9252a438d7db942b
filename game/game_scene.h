#pragma once
// The game scene (build index 1): every screen under one canvas root and every manager,
// the game manager last so that it starts the others in its fixed order when it wakes.
namespace engine {
class World;
}

struct GameSceneOptions {
    // Tests leave the device tiers out so the host machine's memory and battery don't matter.
    bool deviceQuality = true;
};

void BuildGameScene(engine::World& world, const GameSceneOptions& options = {});
