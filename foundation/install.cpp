/*
 * Hands the game a callback that adds the currency and time managers to a scene, and the device
 * quality manager only when the scene's options ask for it.
 */
#include "foundation/install.h"

#include "foundation/currency_manager.h"
#include "foundation/device_quality_manager.h"
#include "foundation/game_install.h"
#include "foundation/time_manager.h"

void foundation::Install(GameInstall& game) {
    game.AddManagers([](GameSceneBuilder& scene) {
        scene.AddManager<CurrencyManager>("CurrencyManager");
        scene.AddManager<TimeManager>("TimeManager");
        if (scene.options().deviceQuality) scene.AddManager<DeviceQualityManager>("DeviceQualityManager");
    });
}
