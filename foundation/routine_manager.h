#pragma once
// Runs callbacks later: after some seconds, after some frames, every frame for a while,
// or as any routine. Lives on its own scene object; destroying or disabling that object
// ends every pending routine without calling its callback.
//   RoutineManager::Instance()->CreateRoutine([] { ... }, 0.5f);
// The float and int overloads pick seconds or frames: pass 0.5f, not 0.5.
#include <functional>

#include "engine/routine.h"
#include "foundation/scene_singleton.h"

class RoutineManager : public SceneSingleton<RoutineManager> {
public:
    using Callback = std::function<void()>;

    // After `delay` seconds of game time; never within this call, even for 0.
    void CreateRoutine(Callback callback, float delay);
    // After `frame` end-of-frame waits; frame <= 0 calls it at once, within this call.
    void CreateRoutine(Callback callback, int frame);
    engine::RoutineHandle CreateRoutine(engine::Routine routine);
    // Calls at once when timer > 0, then once a frame while timer, lowered by each
    // frame's game-time delta, stays above 0.
    void RepeatRoutine(Callback callback, float timer);

    // Lets frameCount frames pass, resuming early in each next frame (not at its end),
    // then calls the callback; frameCount <= 0 calls it on the first step.
    static engine::Routine EndOfFrameInvoke(Callback callback, int frameCount);
    void InvokeEndOfFrame(Callback callback, int frameCount);
};
