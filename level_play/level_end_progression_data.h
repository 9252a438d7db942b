#pragma once
// One step towards the next new kind of level object: the kind, and the span of the level
// order it is earned over. The level-won screen draws it as a filling picture.
#include "engine/json_record.h"
#include "level_play/objects/object_type.h"

struct LevelEndProgressionData {
    ::ObjectType ObjectType = ::ObjectType::CarBase_1x1;
    // The previous step's target; 0 for the first step.
    int StartLevelIndex = 0;
    // Position (0-based) in the level order of the first level that holds the kind.
    int TargetLevelIndex = 0;

    // 1 for an empty span, else how far currentLevel is through it, clamped to 0..1.
    float GetNormalizedProgression(int currentLevel) const;

    bool operator==(const LevelEndProgressionData&) const = default;
};
JSON_RECORD(LevelEndProgressionData, ObjectType, StartLevelIndex, TargetLevelIndex)
