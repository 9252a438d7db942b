#include "dev_tools/install.h"

#include "dev_tools/overlay/grid_debug_canvas_controller.h"
#include "foundation/game_install.h"

void dev_tools::Install(GameInstall& game) {
    game.AddScreens([](GameSceneBuilder& scene) { scene.AddScreen<GridDebugCanvasController>("GridDebugCanvas"); });
}
