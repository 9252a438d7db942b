/*
 * Creates the canvas root before running any registered part, because the builder parents every
 * screen to it; all parts share that one builder.
 */
#include "foundation/game_install.h"

void GameInstall::BuildScene(engine::World& world, const GameSceneOptions& options) const {
    auto* canvasRoot = world.CreateGameObject("Canvas");
    canvasRoot->AddComponent<engine::RectTransform>();
    canvasRoot->AddComponent<engine::Canvas>();
    canvasRoot->AddComponent<engine::CanvasScaler>();
    GameSceneBuilder scene(world, canvasRoot->transform(), options);
    for (const auto& part : _screens) part(scene);
    for (const auto& part : _managers) part(scene);
}
