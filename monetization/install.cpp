#include "monetization/install.h"

#include "foundation/game_install.h"
#include "monetization/ad_entry/ad_utility.h"
#include "monetization/ad_entry/no_ads_ui_controller.h"
#include "monetization/ad_manager.h"
#include "monetization/iap/ia_purchase_manager.h"

void monetization::Install(GameInstall& game) {
    game.AddScreens([](GameSceneBuilder& scene) { scene.AddScreen<NoAdsUiController>("NoAdsCanvas"); });
    game.AddManagers([](GameSceneBuilder& scene) {
        scene.AddManager<IAPurchaseManager>("IAPurchaseManager");
        scene.AddManager<AdManager>("AdManager");
        // The rewarded entry every rewarded button asks.
        scene.AddManager<AdUtility>("AdUtility");
    });
}
