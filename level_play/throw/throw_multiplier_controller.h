#pragma once
// The late-throw clock: runs once the level's goal is met, so that the tips still flying
// race through the rest of their lanes. It starts again at every throw. Owned by the
// throw manager.
#include <optional>

#include "level_play/throw/multiplier_data.h"

class ThrowMultiplierController {
public:
    // Loads THROW_MULTIPLIER and logs it.
    void Init();
    // Chooses the row for a lane of this length.
    void SetData(float length);
    // One frame of the clock.
    void Update();
    // The flying tips' speed.
    float GetThrowValue() const;
    float GetThrowValue(float value) const;
    void ResetTime() { _time = 0.f; }

    float time() const { return _time; }
    const std::optional<::MultiplierData>& chosenRow() const { return MultiplierData; }
    void SetTable(::MultiplierDataList table) { MultiplierDataList = std::move(table); }

    ::MultiplierDataList MultiplierDataList;
    std::optional<::MultiplierData> MultiplierData;

private:
    // An empty table leaves no row: the built-in one stands in.
    ::MultiplierData Row() const { return MultiplierData.value_or(::MultiplierData::BuiltIn()); }
    float _time = 0.f;
};
