#pragma once
// Partial: only what the game flow needs so far; the full class comes later.
//
// In-app purchases. No store is wired in yet: initialising only marks the manager ready.
#include "foundation/scene_singleton.h"

class IAPurchaseManager : public SceneSingleton<IAPurchaseManager> {
public:
    void Initialize() { _initialized = true; }
    bool initialized() const { return _initialized; }

private:
    bool _initialized = false;
};
