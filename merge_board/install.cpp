/*
 * Wires the board into the game. Script commands are registered at once, while the screen, the
 * camera and the managers are added by two callbacks handed to game, each working on the scene
 * builder it receives. The callbacks capture nothing, so they hold no reference to Install's
 * arguments.
 */
#include "merge_board/install.h"

#include "foundation/game_install.h"
#include "merge_board/board_script_commands.h"
#include "merge_board/grid_manager.h"
#include "merge_board/grid_templates.h"
#include "merge_board/incremental/incremental_canvas_controller.h"
#include "merge_board/incremental/incremental_manager.h"
#include "merge_board/shop/shop_grid_controller.h"
#include "merge_board/shop/shop_script_commands.h"

void merge_board::Install(GameInstall& game) {
    RegisterBoardScriptCommands();
    RegisterShopScriptCommands();
    game.AddScreens([](GameSceneBuilder& scene) {
        scene.AddScreen<IncrementalCanvasController>("IncrementalCanvas");
    });
    game.AddManagers([](GameSceneBuilder& scene) {
        CreateBoardCamera(scene.world());
        scene.AddManager<GridManager>("GridManager");
        scene.AddManager<ShopGridController>("ShopGridController");
        scene.AddManager<IncrementalManager>("IncrementalManager");
    });
}
