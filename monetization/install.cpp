/*
 * Hooks ads and purchases into the game scene: the script command is registered at once, while
 * screens and managers are left to two callbacks that receive the scene builder. Both callbacks
 * draw on one lazily built product container, so the no-ads screen offers the very asset the
 * purchase manager searches. The confetti screen is built here too, its bursts idle until
 * something plays them.
 */
#include "monetization/install.h"

#include <memory>

#include "engine/launch_options.h"
#include "engine/particle_system.h"
#include "foundation/game_install.h"
#include "monetization/ad_entry/ad_utility.h"
#include "monetization/ad_entry/no_ad_product.h"
#include "monetization/ad_entry/no_ads_ui_controller.h"
#include "monetization/ad_manager.h"
#include "monetization/iap/ia_purchase_manager.h"
#include "monetization/iap/store/stand_in/stand_in_store_front.h"
#include "monetization/iap/store/store_services.h"
#include "monetization/purchase_script_commands.h"
#include "presentation/confetti_ui_controller.h"
#include "presentation/screen_parts.h"

namespace {

// The game's product assets: the no-ads product.
std::shared_ptr<IAPProductContainerSO> Products() {
    // Built on the first call and kept until the process ends, so scenes built later share the
    // same container and product pointers.
    static const auto container = [] {
        auto c = std::make_shared<IAPProductContainerSO>();
        auto noAds = std::make_shared<IAPProductSO>();
        noAds->product = std::make_shared<NoAdProduct>(
            IAPProductSerializable{NoAdProduct::AttributionToken, NoAdProduct::ProductId, 1});
        // Install takes front() of this list without a check, so the container must hold at least
        // one product.
        c->ProductSo.push_back(noAds);
        return c;
    }();
    return container;
}

void BuildConfetti(GameSceneBuilder& scene) {
    auto& world = scene.world();
    auto* confetti = ScreenParts::HiddenScreenObject(world, scene.canvasRoot(), "ConfettiCanvas", 30)
                         ->AddComponent<ConfettiUiController>();
    for (const char* name : {"ConfettiLeft", "ConfettiRight"}) {
        auto* burst = world.CreateGameObject(name, &confetti->transform())->AddComponent<engine::ParticleSystem>();
        // With looping and play-on-awake both off, a burst runs for its 2 seconds only after an
        // explicit play.
        burst->main.loop = false;
        burst->main.playOnAwake = false;
        burst->main.duration = 2.f;
        confetti->Confetti.emplace_back(burst);
    }
}

}  // namespace

void monetization::Install(GameInstall& game) {
    RegisterPurchaseScriptCommands();
    // Neither callback captures anything, so both stay valid after Install has returned.
    game.AddScreens([](GameSceneBuilder& scene) {
        NoAdsUiController::Create(scene.world(), scene.canvasRoot())->m_noAdsProduct = Products()->ProductSo.front();
        BuildConfetti(scene);
    });
    game.AddManagers([](GameSceneBuilder& scene) {
        // The store: a test's, else the stand-in, which asks the player in the window and
        // answers from its settings headless.
        if (!StoreServices::Store())
            StandInStoreFront::Create(scene.world(), StoreSettings::FromLaunchOptions(),
                                      !engine::LaunchOptions::Current().headless);
        scene.AddManager<IAPurchaseManager>("IAPurchaseManager")->productContainer = Products();
        scene.AddManager<AdManager>("AdManager");
        // The rewarded entry every rewarded button asks.
        scene.AddManager<AdUtility>("AdUtility");
    });
}
