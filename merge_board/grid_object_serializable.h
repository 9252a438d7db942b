#pragma once
// One board object's record: a catalogue row has one, and every placed object its own copy,
// so a chest counting down its prizes changes only itself. The remote overlay writes the
// kind as its number.
#include <cstdint>

#include "engine/json_record.h"
#include "merge_board/grid_object_type.h"

struct GridObjectSerializable {
    GridObjectType objectType = GridObjectType::Hook;
    // 1 or more for every placed object.
    int gridObjectLevel = 0;
    // A hook's power, handed to its tip on a throw; it outgrows 32 bits late in the game.
    uint64_t gridObjectHealth = 0;
    // Hooks: the tip's hit count. Chests: the prizes still to give.
    int hitCount = 4;
};
JSON_RECORD(GridObjectSerializable, objectType, gridObjectLevel, gridObjectHealth, hitCount)
