#include "foundation/game_constants.h"

#include <algorithm>
#include <optional>

#include "engine/application.h"
#include "engine/screen.h"
#include "foundation/max_hook_level.h"
#include "foundation/remote_config_utility.h"
#include "foundation/sdk/sdk_settings.h"

// Build settings. Release builds pass the real values with -D...; the source keeps none.
#ifndef THROWLINE_LEGACY_AD_KEY_ANDROID
#define THROWLINE_LEGACY_AD_KEY_ANDROID ""
#endif
#ifndef THROWLINE_LEGACY_AD_KEY_IOS
#define THROWLINE_LEGACY_AD_KEY_IOS ""
#endif
#ifndef THROWLINE_ATTRIBUTION_APP_TOKEN
#define THROWLINE_ATTRIBUTION_APP_TOKEN ""
#endif

namespace {

std::optional<bool>& KeptShredderMode() {
    static std::optional<bool> kept;
    return kept;
}

RemoteConfigUtility& Remote() { return RemoteConfigUtility::GetInstance(); }

}  // namespace

bool GameConstants::IsShredderMode() {
    auto& kept = KeptShredderMode();
    if (!kept) kept = Remote().GetBool(RemoteKey::SHREDDER_ACTIVE);
    return *kept;
}

void GameConstants::ForgetShredderMode() { KeptShredderMode().reset(); }

float GameConstants::GetButtonDelay() { return Remote().GetFloat(RemoteKey::BUTTON_DELAY); }

bool GameConstants::IsShopEnabled() {
    return Remote().GetBool(RemoteKey::IS_SHOP_ENABLED) &&
           Remote().GetFloat(RemoteKey::SHOP_ENABLED_LEVEL) <= static_cast<float>(MaxHookLevel::Read());
}

bool GameConstants::IsNoAds() { return Remote().GetBool(RemoteKey::ENABLE_NO_ADS); }

bool GameConstants::IsIpad() {
    // Judged as width / height > 1.32 this never held on a portrait screen, so no tablet was
    // ever seen. The long side over the short one does not care about orientation: 4:3
    // (1.33) to 3:2 (1.5) and the small tablets just above are tablets, 16:9 (1.78) and
    // longer phones are not.
    int w = engine::Screen::width(), h = engine::Screen::height();
    if (w <= 0 || h <= 0) return false;
    float ratio = static_cast<float>(std::max(w, h)) / static_cast<float>(std::min(w, h));
    return ratio < 1.6f;
}

float GameConstants::GetTNTPowerMultiplier() { return Remote().GetFloat(RemoteKey::TNT_POWER_MULTIPLIER); }

float GameConstants::GetFireworkPowerMultiplier() { return Remote().GetFloat(RemoteKey::FIREWORK_POWER_MULTIPLIER); }

std::string GameConstants::GetLegacyAdSdkKey() {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer ? THROWLINE_LEGACY_AD_KEY_IOS
                                                                                    : THROWLINE_LEGACY_AD_KEY_ANDROID;
}

std::string GameConstants::GetAttributionAppToken() { return THROWLINE_ATTRIBUTION_APP_TOKEN; }

std::string GameConstants::GetSocialSdkKey() { return ""; }

std::map<std::string, std::string> GameConstants::GetDrovmarkKeys() {
    // One home for the publisher's secrets: the SDK's own settings (empty unless set).
    SdkSettings settings = SdkSettings::FromLaunchOptions();
    return {{"gameId", settings.gameId}, {"gameSecret", settings.gameSecret}};
}
