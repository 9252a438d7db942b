#pragma once
// Partial: only what SettingsManager needs so far; the full class comes later.
#include "foundation/haptic_switch.h"
#include "foundation/scene_singleton.h"

class HapticManager : public SceneSingleton<HapticManager> {
public:
    // The player's haptic switch (kept in HapticSwitch, where the settings set it);
    // haptics stay silent while it is off.
    static void SetEnabled(bool state);
    static bool settingsEnabled() { return HapticSwitch::settingsEnable; }
};
