#pragma once
// Throw timings and distances, read once from the remote table THROW_CONFIG (its resource
// text as fallback). A member missing from the JSON keeps its default.
#include <cstdint>

#include "engine/json_record.h"

struct ThrowConfig {
    float IndexOffset = -1.f;
    float Step = -2.5f;
    int MaxLevelObjectIndex = 20;
    // Seconds per unit of distance of a pulled object, and of a tip's return to base.
    float PullDuration = 1.f;
    float ShredderDuration = 1.f;
    // Delay of the upgrade screen after the hooks are back.
    float HookBackDuration = 1.f;
    float HookDuration = 1.f;
    // Easing curve number; 1 is linear.
    int32_t HookEase = 1;
    // The camera's follow offset while the tips fly.
    float HookOffset = -5.f;
    float PullingDistance = 5.f;
    float ShredderDestructionDuration = 1.f;
    // Local z a pulled object is drawn to.
    float AnimationPosition = 2.5f;
    // Tip recoil after a resisted hit.
    float HitEffectDuration = 0.4f;
    // Tip flight seconds per unit of distance.
    float TipUnitDuration = 0.1f;
    float MoveBackDistance = 2.f;
    // Tug of a target left standing at the pull.
    float SmallPullingDistance = 0.5f;
    float SmallPullingDuration = 1.f;
    // Tip move to the next pulled object.
    float NextCarDuration = 0.3f;

    // The run-time table: remote, else the resource, else these defaults.
    static ThrowConfig Load();
};
JSON_RECORD(ThrowConfig, IndexOffset, Step, MaxLevelObjectIndex, PullDuration, ShredderDuration, HookBackDuration,
            HookDuration, HookEase, HookOffset, PullingDistance, ShredderDestructionDuration, AnimationPosition,
            HitEffectDuration, TipUnitDuration, MoveBackDistance, SmallPullingDistance, SmallPullingDuration,
            NextCarDuration)
