#include "level_play/throw/pull_multiplier_controller.h"

#include "engine/log.h"
#include "engine/time.h"
#include "foundation/data_manager.h"

void PullMultiplierController::Init() {
    PullMultiplierDataList = DataManager::InitSerializable<MultiplierDataList>(RemoteKey::PULL_MULTIPLIER);
    engine::Log::Info("Initializing pull multiplier data: " + DataManager::ToJson(PullMultiplierDataList));
}

void PullMultiplierController::SetData(float length) {
    if (PullMultiplierDataList.MultiplierData.empty()) Init();
    if (auto row = ChooseMultiplierRow(PullMultiplierDataList, length)) {
        PullMultiplierData = row;
        return;
    }
    if (PullMultiplierData) return;  // a short level keeps the row of the previous throw
    PullMultiplierData = PullMultiplierDataList.MultiplierData.empty() ? MultiplierData::BuiltIn()
                                                                       : PullMultiplierDataList.MultiplierData.front();
}

// The fixed step, not the frame time: the gain per frame must not depend on the frame rate.
void PullMultiplierController::Update() { _time += Row().Acceleration * engine::Time::fixedDeltaTime() / 10.f; }

float PullMultiplierController::GetPullValue() const {
    const auto row = Row();
    return row.StartTime + row.Multiplier * _time;
}

float PullMultiplierController::GetPullValue(float value) const { return Row().Multiplier * _time + value; }
