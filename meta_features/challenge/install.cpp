/*
 * Registers two callbacks with the game, one creating the three challenge screens under the
 * scene's canvas root and one adding the manager as "ChallengeManager"; neither captures anything,
 * so each works only through the scene builder passed to it.
 */
#include "meta_features/challenge/install.h"

#include "foundation/game_install.h"
#include "meta_features/challenge/challenge_exit_button.h"
#include "meta_features/challenge/challenge_manager.h"
#include "meta_features/challenge/challenge_menu_canvas_controller.h"
#include "meta_features/challenge/challenge_success_canvas.h"

void challenge::Install(GameInstall& game) {
    game.AddScreens([](GameSceneBuilder& scene) {
        ChallengeExitButton::Create(scene.world(), scene.canvasRoot());
        ChallengeMenuCanvasController::Create(scene.world(), scene.canvasRoot());
        ChallengeSuccessCanvas::Create(scene.world(), scene.canvasRoot());
    });
    game.AddManagers([](GameSceneBuilder& scene) { scene.AddManager<ChallengeManager>("ChallengeManager"); });
}
