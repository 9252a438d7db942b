/*
 * Wraps each callback in a small coroutine and hands it to StartRoutine, which ties it to this
 * component. A coroutine runs up to its first wait inside the starting call, which decides whether
 * a callback can fire at once. Empty callbacks are skipped when their time comes.
 */
#include "foundation/routine_manager.h"

#include <utility>

#include "engine/time.h"

namespace {

// Coroutine parameters are taken by value so they live in the routine's own frame.
engine::Routine AfterSeconds(RoutineManager::Callback callback, float delay) {
    co_await engine::WaitForSeconds{delay};
    if (callback) callback();
}

engine::Routine AfterFrames(RoutineManager::Callback callback, int frame) {
    while (frame > 0) {
        co_await engine::EndOfFrame{};
        --frame;
    }
    if (callback) callback();
}

engine::Routine Repeat(RoutineManager::Callback callback, float timer) {
    while (timer > 0.f) {
        // The call comes before the wait and the subtraction, so a positive timer shorter than one
        // frame still gives one call.
        if (callback) callback();
        co_await engine::NextFrame{};
        timer -= engine::Time::deltaTime();
    }
}

}  // namespace

void RoutineManager::CreateRoutine(Callback callback, float delay) { StartRoutine(AfterSeconds(std::move(callback), delay)); }

void RoutineManager::CreateRoutine(Callback callback, int frame) { StartRoutine(AfterFrames(std::move(callback), frame)); }

engine::RoutineHandle RoutineManager::CreateRoutine(engine::Routine routine) { return StartRoutine(std::move(routine)); }

void RoutineManager::RepeatRoutine(Callback callback, float timer) { StartRoutine(Repeat(std::move(callback), timer)); }

engine::Routine RoutineManager::EndOfFrameInvoke(Callback callback, int frameCount) {
    // NextFrame resumes in the routine phase, before LateUpdate, unlike the EndOfFrame wait in
    // AfterFrames.
    for (int i = 0; i < frameCount; ++i) co_await engine::NextFrame{};
    if (callback) callback();
}

void RoutineManager::InvokeEndOfFrame(Callback callback, int frameCount) {
    StartRoutine(EndOfFrameInvoke(std::move(callback), frameCount));
}
