/*
 * Reads and writes the TimeState of whatever World::Current() returns at the time of the call;
 * nothing is cached here.
 */
#include "engine/time.h"

#include "engine/world.h"

namespace engine {
float Time::deltaTime() { return World::Current().time().deltaTime; }
float Time::unscaledDeltaTime() { return World::Current().time().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(World::Current().time().time); }
double Time::timeAsDouble() { return World::Current().time().time; }
float Time::unscaledTime() { return static_cast<float>(World::Current().time().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(World::Current().time().realtimeSinceStartup); }
double Time::realtimeSinceStartupAsDouble() { return World::Current().time().realtimeSinceStartup; }
float Time::timeScale() { return World::Current().time().timeScale; }
// A negative scale is clamped: setting -0.5 stores 0.
void Time::SetTimeScale(float s) { World::Current().time().timeScale = s < 0 ? 0 : s; }
float Time::fixedDeltaTime() { return World::Current().time().fixedDeltaTime; }
// A step of zero or less is ignored rather than clamped, so after SetFixedDeltaTime(0) the old
// value, 0.02 by default, stays.
void Time::SetFixedDeltaTime(float s) { if (s > 0) World::Current().time().fixedDeltaTime = s; }
int64_t Time::frameCount() { return World::Current().time().frameCount; }
}  // namespace engine
