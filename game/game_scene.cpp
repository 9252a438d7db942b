/*
 * Puts the game scene together in two steps. The libraries first register their parts with one
 * GameInstall, then that object builds the scene into the given world with the given options.
 * Registration order matters, since the game manager has to come behind the managers it starts.
 */
#include "game/game_scene.h"

#include "chat/install.h"
#include "dev_tools/install.h"
#include "foundation/install.h"
#include "game/app.h"
#include "game/game_event_handler.h"
#include "game/game_manager.h"
#include "game/rewarded_offer_manager.h"
#include "level_play/install.h"
#include "merge_board/install.h"
#include "meta_features/achievements/install.h"
#include "meta_features/challenge/install.h"
#include "meta_features/daily_reward/install.h"
#include "meta_features/race/install.h"
#include "monetization/ad_kit/install.h"
#include "monetization/install.h"
#include "presentation/install.h"
#include "presentation/screen_log.h"
#include "presentation/screens/install.h"
#include "presentation/tutorials/install.h"
#include "social/install.h"

// A new library's install belongs above the AddManagers call. Registered below it, its managers
// could land behind GameManager, which expects the ones it starts to be there when it wakes.
void InstallGame(GameInstall& game) {
    foundation::Install(game);
    presentation::Install(game);
    merge_board::Install(game);
    level_play::Install(game);
    screens::Install(game);
    tutorials::Install(game);
    ad_kit::Install(game);
    monetization::Install(game);
    race::Install(game);
    challenge::Install(game);
    daily_reward::Install(game);
    achievements::Install(game);
    dev_tools::Install(game);
    social::Install(game);
    chat::Install(game);
    game.AddManagers([](GameSceneBuilder& scene) {
        scene.AddManager<GameEventHandler>("GameEventHandler");
        scene.AddManager<RewardedOfferManager>("RewardedOfferManager");
        scene.AddManager<App>("App");
        scene.AddManager<ScreenLog>("ScreenLog");
        // Last: when it wakes it starts every manager above, in its own fixed order.
        scene.AddManager<GameManager>("GameManager");
    });
}

// The GameInstall is local, so each build starts from an empty one. Loading the scene again
// therefore does not register the libraries a second time on top of the first.
void BuildGameScene(engine::World& world, const GameSceneOptions& options) {
    GameInstall game;
    InstallGame(game);
    game.BuildScene(world, options);
}
