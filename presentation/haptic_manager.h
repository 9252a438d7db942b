#pragma once
// Partial: only what SettingsManager needs so far; the full class comes later.
#include "foundation/scene_singleton.h"

class HapticManager : public SceneSingleton<HapticManager> {
public:
    // The player's haptic switch; haptics stay silent while it is off.
    static void SetEnabled(bool state);
    static bool settingsEnabled() { return _settingsEnable; }

private:
    inline static bool _settingsEnable = true;
};
