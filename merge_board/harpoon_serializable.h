#pragma once
// The saved board: one record per object of an unlocked cell, in the cell array's order,
// stored as compact JSON under "player_pref":
//   {"HarpoonSerializables":[{"Level":3,"GridX":4,"GridZ":0,"HitCount":0,"ObjectType":0}]}
// GridX is the array column (0..4), not the remote tables' mirrored one.
#include <vector>

#include "engine/json_record.h"
#include "merge_board/grid_object_type.h"

struct HarpoonSerializable {
    int Level = 0;
    int GridX = 0;
    int GridZ = 0;
    // A chest's prizes left; 0 for every other kind (and in older saves, where a chest then
    // takes the catalogue's count).
    int HitCount = 0;
    GridObjectType ObjectType = GridObjectType::Hook;

    bool operator==(const HarpoonSerializable&) const = default;
};
JSON_RECORD(HarpoonSerializable, Level, GridX, GridZ, HitCount, ObjectType)

struct HarpoonSerializableList {
    std::vector<HarpoonSerializable> HarpoonSerializables;

    bool operator==(const HarpoonSerializableList&) const = default;
};
JSON_RECORD(HarpoonSerializableList, HarpoonSerializables)
