#pragma once
// A tip upgrader's settings; also the JSON of the remote TIP_UPGRADE_CONFIG (keys are the
// field names; a key left out keeps the default below).
#include <vector>

#include "engine/json_record.h"

struct TipUpgradeConfig {
    // The farthest a tip may be from the upgrader.
    float radius = 3.f;
    // The tip's power factor by upgrade step.
    std::vector<float> powerMultipliers;
    // Carried in the record; an upgraded tip's scale is fixed.
    std::vector<float> scaleMultipliers;
};
JSON_RECORD(TipUpgradeConfig, radius, powerMultipliers, scaleMultipliers)
