#include "presentation/tutorials/install.h"

#include "foundation/game_install.h"
#include "presentation/tutorials/tutorial_pop_up_manager.h"

void tutorials::Install(GameInstall& game) {
    game.AddManagers([](GameSceneBuilder& scene) { scene.AddManager<TutorialPopUpManager>("TutorialPopUpManager"); });
}
