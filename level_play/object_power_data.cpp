/*
 * Scales a kind's power by pass and finds its row by linear search.
 */
#include "level_play/object_power_data.h"

#include <cmath>

// Base 10 with multiplier 1.5 gives 10 on loop 0 and 22.5 on loop 2.
float ObjectPowerConfig::PowerForLoop(int loop) const {
    return std::pow(LevelMultiplier, static_cast<float>(loop)) * static_cast<float>(ObjectBasePower);
}

const ObjectPowerConfig* ObjectPowerData::GetObjectPowerConfig(::ObjectType type) const {
    for (const auto& row : PowerConfigList)
        if (row.ObjectType == type) return &row;
    return nullptr;
}
