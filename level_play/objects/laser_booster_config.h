#pragma once
// A laser's settings; also the JSON of the remote LASER_CONFIG (keys are the field names,
// a key left out keeps the default below).
#include <string>
#include <vector>

#include "engine/json_record.h"

struct LaserBoosterConfig {
    // One shot with the full shares instead of hitCount smaller ones.
    bool oneShootActive = false;
    int hitCount = 5;
    // Seconds of the gun's turn and of every step of the firing.
    float hitDuration = 0.3f;
    // Share of each target's start power, nearest target first; its length is the most
    // targets one laser takes.
    std::vector<int> damagesPercent{100, 85, 70, 55, 40, 25};

    // Logs the record as JSON.
    void DebugJson() const;
};
JSON_RECORD(LaserBoosterConfig, oneShootActive, hitCount, hitDuration, damagesPercent)
