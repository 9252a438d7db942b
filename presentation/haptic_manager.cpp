#include "presentation/haptic_manager.h"

void HapticManager::SetEnabled(bool state) { HapticSwitch::settingsEnable = state; }
