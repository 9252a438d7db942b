#include "merge_board/incremental/incremental_manager.h"

#include "engine/log.h"
#include "foundation/data_manager.h"

void IncrementalManager::Awake() {
    _incrementalDataList = DataManager::InitSerializable<IncrementalDataList>(RemoteKey::INCREMENTAL_DATAS);
}

const IncrementalData* IncrementalManager::GetData(DataType type) const {
    for (const auto& entry : _incrementalDataList.incrementalDataList)
        if (ParseDataType(entry.type) == type) return &entry;
    return nullptr;
}

const ButtonLevelData* IncrementalManager::GetRemoteButtonLevelData(DataType type, int level) const {
    const IncrementalData* entry = GetData(type);
    if (!entry) return nullptr;
    for (const auto& row : entry->data)
        if (row.level == level) return &row;
    return nullptr;
}

ButtonLevelPref IncrementalManager::GetSavedLevel(DataType type) const {
    return DataManager::GetPref<ButtonLevelPref>(GetPrefString(type));
}

int IncrementalManager::GetLevel(DataType type) const { return GetSavedLevel(type).currentClickCount; }

int IncrementalManager::GetCurrentCost(DataType type) const {
    int level = GetSavedLevel(type).level;
    const ButtonLevelData* row = GetRemoteButtonLevelData(type, level);
    if (row) return row->cost;
    engine::Log::Exception("Button Level Data Cant be found " + std::to_string(level));
    return MissingRowCost;
}

std::string IncrementalManager::GetPrefString(DataType type) { return ToString(type) + "_pref_inc"; }
