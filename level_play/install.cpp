#include "level_play/install.h"

#include "foundation/game_install.h"
#include "level_play/boss_manager.h"
#include "level_play/level_manager.h"
#include "level_play/throw/throw_manager.h"
#include "presentation/level_end_tracker.h"

void level_play::Install(GameInstall& game) {
    game.AddManagers([](GameSceneBuilder& scene) {
        scene.AddManager<LevelManager>("LevelManager")->gameObject().AddComponent<LevelEndTracker>();
        scene.AddManager<BossManager>("BossManager");
        scene.AddManager<ThrowManager>("ThrowManager");
    });
}
