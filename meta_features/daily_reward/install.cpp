/*
 * Registers two callbacks with the game install: one builds the hidden reward screen under the
 * scene's canvas root, the other adds the item catalogue and then the manager whose gifts take
 * their pictures from it.
 */
#include "meta_features/daily_reward/install.h"

#include "foundation/game_install.h"
#include "meta_features/daily_reward/daily_reward_manager.h"
#include "meta_features/daily_reward/daily_reward_ui_controller.h"
#include "meta_features/daily_reward/inventory_manager.h"

void daily_reward::Install(GameInstall& game) {
    game.AddScreens([](GameSceneBuilder& scene) { DailyRewardUIController::Create(scene.world(), scene.canvasRoot()); });
    game.AddManagers([](GameSceneBuilder& scene) {
        scene.AddManager<InventoryManager>("InventoryManager");
        scene.AddManager<DailyRewardManager>("DailyRewardManager");
    });
}
