/*
 * Registers the hook templates directly, then gives the game a callback that adds the managers to
 * a scene. LevelEndTracker sits on LevelManager's own game object rather than on one of its own.
 */
#include "level_play/install.h"

#include "foundation/game_install.h"
#include "level_play/boss_manager.h"
#include "level_play/level_end_tracker.h"
#include "level_play/level_manager.h"
#include "level_play/throw/hook_templates.h"
#include "level_play/throw/throw_manager.h"

void level_play::Install(GameInstall& game) {
    // The board's hooks are level play's.
    RegisterHookTemplates();
    game.AddManagers([](GameSceneBuilder& scene) {
        scene.AddManager<LevelManager>("LevelManager")->gameObject().AddComponent<LevelEndTracker>();
        scene.AddManager<BossManager>("BossManager");
        scene.AddManager<ThrowManager>("ThrowManager");
    });
}
