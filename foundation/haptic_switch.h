#pragma once
// The player's haptic switch as the haptics obey it (HapticManager::settingsEnabled). It
// lives below the haptics so that the settings can set it at start and on every toggle;
// HapticManager::SetEnabled writes the same flag.
struct HapticSwitch {
    inline static bool settingsEnable = true;
};
