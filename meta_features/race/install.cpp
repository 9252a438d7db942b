/*
 * Registers two callbacks with the game: one creates the race's four screens under the scene's
 * canvas root, the other adds RaceManager. They capture nothing and work only on the scene builder
 * they are handed.
 */
#include "meta_features/race/install.h"

#include "foundation/game_install.h"
#include "meta_features/race/race_end_ui.h"
#include "meta_features/race/race_info_ui.h"
#include "meta_features/race/race_manager.h"
#include "meta_features/race/race_start_ui.h"
#include "meta_features/race/race_top_bar_info_canvas_controller.h"

void race::Install(GameInstall& game) {
    game.AddScreens([](GameSceneBuilder& scene) {
        auto& world = scene.world();
        auto& root = scene.canvasRoot();
        RaceTopBarInfoCanvasController::Create(world, root);
        RaceInfoUi::Create(world, root);
        RaceStartUi::Create(world, root);
        RaceEndUi::Create(world, root);
    });
    game.AddManagers([](GameSceneBuilder& scene) { scene.AddManager<RaceManager>("RaceManager"); });
}
