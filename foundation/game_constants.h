#pragma once
// Fixed numbers of the game and the remote switches many systems ask about. Remote values
// are read when asked (nothing cached), except the play mode, which holds for the whole run.
//
// The credentials of the ad and attribution services are settings of the build (compile
// definitions, empty by default); the publisher's game id and secret are the SDK's settings.
// None of them ever goes into a log line or an event.
#include <map>
#include <string>

class GameConstants {
public:
    static constexpr int GRID_COUNT = 5;  // board columns

    // Shredder mode (remote SHREDDER_ACTIVE): read on first use, then kept for the run, so a
    // value that arrives mid-run cannot switch the throw system, tips and objects apart.
    static bool IsShredderMode();
    // Seconds before win screens show their plain claim button (remote BUTTON_DELAY).
    static float GetButtonDelay();
    // Remote IS_SHOP_ENABLED, and remote SHOP_ENABLED_LEVEL reached by the highest hook level.
    static bool IsShopEnabled();
    // Whether the no-ads offer is on (remote ENABLE_NO_ADS).
    static bool IsNoAds();
    // A tablet-shaped screen in either orientation: long side / short side below 1.6.
    static bool IsIpad();
    static float GetTNTPowerMultiplier();
    static float GetFireworkPowerMultiplier();

    // The legacy ad SDK's app key of the running platform.
    static std::string GetLegacyAdSdkKey();
    static std::string GetAttributionAppToken();
    static std::string GetSocialSdkKey();
    // {"gameId": ..., "gameSecret": ...} from the SDK's settings.
    static std::map<std::string, std::string> GetDrovmarkKeys();

    // Forgets the kept play mode, as a new run starts without it (tests).
    static void ForgetShredderMode();
};
