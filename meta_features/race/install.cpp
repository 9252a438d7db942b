#include "meta_features/race/install.h"

#include "foundation/game_install.h"
#include "meta_features/race/race_manager.h"

void race::Install(GameInstall& game) {
    game.AddManagers([](GameSceneBuilder& scene) { scene.AddManager<RaceManager>("RaceManager"); });
}
