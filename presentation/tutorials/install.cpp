/*
 * Registers the tutorial script commands, then gives the game two callbacks: one creates the
 * tutorial screens under the scene's canvas root, the other adds the managers. Nothing is built by
 * Install itself; the objects come into being when the callbacks are run with a scene builder.
 */
#include "presentation/tutorials/install.h"

#include "foundation/game_install.h"
#include "presentation/tutorials/cut_out_mask_controller.h"
#include "presentation/tutorials/hold_and_drag_tutorial.h"
#include "presentation/tutorials/tutorial_canvas_controller.h"
#include "presentation/tutorials/tutorial_controller.h"
#include "presentation/tutorials/tutorial_pop_up_canvas_controller.h"
#include "presentation/tutorials/tutorial_pop_up_manager.h"
#include "presentation/tutorials/tutorial_script_commands.h"
#include "presentation/vesk_event_system.h"
#include "presentation/vesk_touch_input_module.h"

void tutorials::Install(GameInstall& game) {
    RegisterTutorialScriptCommands();
    game.AddScreens([](GameSceneBuilder& scene) {
        CutOutMaskController::Create(scene.world(), scene.canvasRoot());
        TutorialCanvasController::Create(scene.world(), scene.canvasRoot());
        TutorialPopUpCanvasController::Create(scene.world(), scene.canvasRoot());
        HoldAndDragTutorial::Create(scene.world(), scene.canvasRoot());
    });
    game.AddManagers([](GameSceneBuilder& scene) {
        auto* events = scene.AddManager<VeskTouchInputModule>("EventSystem");
        // The event system sits on the input module's own game object and is given that module as
        // its source.
        events->gameObject().AddComponent<VeskEventSystem>()->SetInputModule(events);
        scene.AddManager<TutorialController>("TutorialController");
        scene.AddManager<TutorialPopUpManager>("TutorialPopUpManager");
    });
}
