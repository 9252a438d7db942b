#include "monetization/install.h"

#include "engine/launch_options.h"
#include "foundation/game_install.h"
#include "monetization/ad_entry/ad_utility.h"
#include "monetization/ad_entry/no_ads_ui_controller.h"
#include "monetization/ad_manager.h"
#include "monetization/iap/ia_purchase_manager.h"
#include "monetization/iap/store/stand_in/stand_in_store_front.h"
#include "monetization/iap/store/store_services.h"

void monetization::Install(GameInstall& game) {
    game.AddScreens([](GameSceneBuilder& scene) { scene.AddScreen<NoAdsUiController>("NoAdsCanvas"); });
    game.AddManagers([](GameSceneBuilder& scene) {
        // The store: a test's, else the stand-in, which asks the player in the window and
        // answers from its settings headless.
        if (!StoreServices::Store())
            StandInStoreFront::Create(scene.world(), StoreSettings::FromLaunchOptions(),
                                      !engine::LaunchOptions::Current().headless);
        scene.AddManager<IAPurchaseManager>("IAPurchaseManager");
        scene.AddManager<AdManager>("AdManager");
        // The rewarded entry every rewarded button asks.
        scene.AddManager<AdUtility>("AdUtility");
    });
}
