#pragma once
// The pull clock: runs while hooked objects are pulled back, so that every pulled object
// and pulley of a throw speeds up together. Owned by the throw manager.
#include <optional>

#include "level_play/throw/multiplier_data.h"

class PullMultiplierController {
public:
    // Loads PULL_MULTIPLIER and logs it.
    void Init();
    // Chooses the row for a lane of this length.
    void SetData(float length);
    // One frame of the clock.
    void Update();
    // Pulled objects' speed.
    float GetPullValue() const;
    // A pulley's speed in pull mode.
    float GetPullValue(float value) const;
    void ResetTime() { _time = 0.f; }

    float time() const { return _time; }
    const std::optional<MultiplierData>& chosenRow() const { return PullMultiplierData; }
    // Tests and tools replace the table without the remote read.
    void SetTable(MultiplierDataList table) { PullMultiplierDataList = std::move(table); }

    MultiplierDataList PullMultiplierDataList;
    std::optional<MultiplierData> PullMultiplierData;

private:
    MultiplierData Row() const { return PullMultiplierData.value_or(MultiplierData::BuiltIn()); }
    float _time = 0.f;
};
