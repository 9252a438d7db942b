#pragma once
// The boss table (remote BOSS_LEVELS, resource "BOSS_LEVELS"): which level number gets
// which boss power and model.
#include <cstdint>
#include <vector>

#include "engine/json_record.h"

enum class BossType : int32_t {
    ArmoredBus_Orange = 1,
    ArmoredBus_Green = 2,
    ArmoredBus_Purple = 3,
};

struct BossLevelData {
    // Level number, 1-based.
    int targetLevel = 5;
    float bossPower = 10000.f;
    BossType bossType = BossType::ArmoredBus_Orange;
};
JSON_RECORD(BossLevelData, targetLevel, bossPower, bossType)

struct BossLevels {
    std::vector<BossLevelData> bossLevels;
};
JSON_RECORD(BossLevels, bossLevels)
