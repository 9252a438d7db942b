#pragma once
// Power and reward of each level-object kind. Powers grow by LevelMultiplier per completed
// pass of the level order; Reward is the money the object pays. Plain JSON (resource
// "ObjectPowerData", remote OBJECT_POWER_DATA).
#include <cstdint>
#include <vector>

#include "engine/json_record.h"
#include "level_play/objects/object_type.h"

struct ObjectPowerConfig {
    ::ObjectType ObjectType = ::ObjectType::CarBase_1x1;
    // Power on the first pass of the level order.
    uint64_t ObjectBasePower = 0;
    // Factor per completed pass; a row without one keeps its base power.
    float LevelMultiplier = 1.f;
    int Reward = 0;

    // Base × multiplier^loop, in 32-bit floats.
    float PowerForLoop(int loop) const;
};
JSON_RECORD(ObjectPowerConfig, ObjectType, ObjectBasePower, LevelMultiplier, Reward)

struct ObjectPowerData {
    std::vector<ObjectPowerConfig> PowerConfigList;

    // The first row of that kind, or null.
    const ObjectPowerConfig* GetObjectPowerConfig(::ObjectType type) const;
};
JSON_RECORD(ObjectPowerData, PowerConfigList)
