/*
 * Grows a clock by the chosen row's acceleration and turns it into a speed. SetData picks the row
 * by lane length, Update advances the clock, and both getters scale it by the row's multiplier.
 */
#include "level_play/throw/throw_multiplier_controller.h"

#include "engine/log.h"
#include "engine/time.h"
#include "foundation/data_manager.h"

void ThrowMultiplierController::Init() {
    MultiplierDataList = DataManager::InitSerializable<::MultiplierDataList>(RemoteKey::THROW_MULTIPLIER);
    engine::Log::Info("Initializing throw multiplier data: " + DataManager::ToJson(MultiplierDataList));
}

void ThrowMultiplierController::SetData(float length) {
    if (auto row = ChooseMultiplierRow(MultiplierDataList, length)) {
        MultiplierData = row;
        return;
    }
    if (MultiplierData) return;  // a short level keeps the row of the previous throw
    // The first throw has no earlier row to keep, so the table's front row serves.
    if (!MultiplierDataList.MultiplierData.empty()) MultiplierData = MultiplierDataList.MultiplierData.front();
}

// Acceleration 5 with a 0.02 s step adds 0.01.
void ThrowMultiplierController::Update() { _time += Row().Acceleration * engine::Time::fixedDeltaTime() / 10.f; }

float ThrowMultiplierController::GetThrowValue() const {
    const auto row = Row();
    return row.StartTime + row.Multiplier * _time;
}

float ThrowMultiplierController::GetThrowValue(float value) const { return Row().Multiplier * _time + value; }
