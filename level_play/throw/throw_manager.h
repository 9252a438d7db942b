#pragma once
// Partial: only what the game flow needs so far; the full class comes later.
//
// Throws every board column's hooks into the lane. Until the columns exist a throw only
// notes how many hooks it took.
#include "foundation/scene_singleton.h"

// Throw timings.
struct ThrowConfig {
    float HookBackDuration = 1.f;  // seconds for the hooks to come back to the board
};

class ThrowManager : public SceneSingleton<ThrowManager> {
public:
    void Initialize();
    void ThrowAll();
    // Hooks on the board at the last throw.
    int GetThrowCount() const { return _throwCount; }
    bool isThrowing() const { return _isThrowing; }
    // Ends the running throw (the columns report back).
    void EndThrow() { _isThrowing = false; }

    // The developer overlay of column powers.
    bool isDebugging = false;
    void Dev_EnableDebugging() { isDebugging = true; }

    const ThrowConfig& throwConfig() const { return _throwConfig; }
    int throwsStarted() const { return _throwsStarted; }

private:
    ThrowConfig _throwConfig;
    int _throwCount = 0;
    int _throwsStarted = 0;
    bool _isThrowing = false;
};
