/*
 * Registers the script commands at once and hands the game two callbacks, one adding the developer
 * screens and one the console menu, to run against a scene builder.
 */
#include "dev_tools/install.h"

#include "dev_tools/camera/debug_camera_settings_canvas_controller.h"
#include "dev_tools/console/console_script_commands.h"
#include "dev_tools/console/debug_console_view.h"
#include "dev_tools/console/vesk_debug_console.h"
#include "dev_tools/overlay/grid_debug_canvas_controller.h"
#include "foundation/game_install.h"

void dev_tools::Install(GameInstall& game) {
    RegisterConsoleScriptCommands();
    game.AddScreens([](GameSceneBuilder& scene) {
        scene.AddScreen<GridDebugCanvasController>("GridDebugCanvas");
        scene.AddScreen<DebugCameraSettingsCanvasController>("DebugCameraSettingsCanvas");
        scene.AddScreen<DebugConsoleView>("DebugConsoleScreen");
    });
    // The menu is a manager, not a screen; DebugConsoleView is added separately above.
    game.AddManagers([](GameSceneBuilder& scene) { scene.AddManager<VeskDebugConsole>("VeskDebugConsole"); });
}
