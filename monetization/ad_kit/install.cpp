#include "monetization/ad_kit/install.h"

#include "engine/launch_options.h"
#include "foundation/game_install.h"
#include "foundation/sdk/drovmark.h"
#include "monetization/ad_kit/ad_kit_script_commands.h"
#include "monetization/ad_kit/ad_kit_services.h"
#include "monetization/ad_kit/ltv_manager.h"
#include "monetization/ad_kit/quorvik_drovmark_manager.h"
#include "monetization/ad_kit/qv_advertisement_manager.h"
#include "monetization/ad_kit/stand_in/stand_in_ad_network.h"

void ad_kit::Install(GameInstall& game) {
    // The SDK's events carry the lifetime ad revenue.
    Drovmark::SetLtvProvider([] { return static_cast<float>(LtvManager::GetInstance().LifeTimeRevenue()); });
    RegisterAdKitScriptCommands();
    game.AddManagers([](GameSceneBuilder& scene) {
        engine::World& world = scene.world();
        QuorvikDrovmarkManager::FirstSceneLoading();
        if (!AdKitServices::Mediation()) StandInAdNetwork::Create(world, QuorvikMediationIds::FromLaunchOptions());
        // Timer threads in the window; the frame loop's game-time clock when headless.
        QVAdvertisementManager::UseThreadTimers(!engine::LaunchOptions::Current().headless);
        // The game's ad rules (AdManager) take the wrapper and call init when they wake.
    });
}
