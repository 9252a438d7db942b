#pragma once
// Frame time as game code reads it; the frame loop owns the numbers.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;                  // scaled game time since start
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;  // sum of real frame deltas (exact under tests)
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1.f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.f / 3.f;
    int64_t frameCount = 0;
    bool inFixedTimeStep = false;
};

// Static view of the current world's time.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float timeScale();
    static void SetTimeScale(float s);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float s);
    static int64_t frameCount();
};

}  // namespace engine
