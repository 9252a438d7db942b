/*
 * Adds both achievement components to the game scene, the manager first because the board's Start
 * registers its asset with it.
 */
#include "meta_features/achievements/install.h"

#include "foundation/game_install.h"
#include "meta_features/achievements/achievement_manager.h"
#include "meta_features/achievements/board_achievement.h"

void achievements::Install(GameInstall& game) {
    game.AddManagers([](GameSceneBuilder& scene) {
        scene.AddManager<AchievementManager>("AchievementManager");
        scene.AddManager<BoardAchievement>("BoardAchievement");
    });
}
