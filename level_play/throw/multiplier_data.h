#pragma once
// Speed curves of the pull and late-throw clocks: rows chosen by the length of the level.
#include <optional>
#include <vector>

#include "engine/json_record.h"

struct MultiplierData {
    // The row applies to levels at least this long.
    float LevelLength = 0.f;
    // Speed factor at clock time 0.
    float StartTime = 1.f;
    // Speed gained per unit of clock time.
    float Multiplier = 0.f;
    // Clock time gained per frame, in tenths of the fixed time step.
    float Acceleration = 0.f;

    // Used when a table has no rows at all.
    static MultiplierData BuiltIn() { return MultiplierData{0.f, 1.f, 1.3f, 1.f}; }
};
JSON_RECORD(MultiplierData, LevelLength, StartTime, Multiplier, Acceleration)

struct MultiplierDataList {
    std::vector<::MultiplierData> MultiplierData;
};
JSON_RECORD(MultiplierDataList, MultiplierData)

// The last row in list order whose LevelLength <= length; nothing when none qualifies.
std::optional<MultiplierData> ChooseMultiplierRow(const MultiplierDataList& table, float length);
