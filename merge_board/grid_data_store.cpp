/*
 * Loads the board's remote tables once through Init and answers look-ups on them by linear scan.
 * Row lengths are clamped in place right after loading, so the look-ups return the stored numbers
 * without checking them again. The cash look-up is const yet remembers which missing levels it has
 * reported, which keeps a level asked for repeatedly from filling the log.
 */
#include "merge_board/grid_data_store.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "foundation/data_manager.h"
#include "foundation/remote_config_utility.h"
#include "merge_board/grid_config.h"

void GridDataStore::Init() {
    RemoteData = DataManager::InitSerializable<RemoteGridData>(RemoteKey::GRID_ROW_LENGHT);
    ClampRowLengths();
    CashGridMoneyTable = DataManager::InitSerializable<CashGridMoneyList>(RemoteKey::CASH_GRID_MONEY);
    // The member's present value, 5 unless changed, is handed in as the default, so with no remote
    // value the level stays as it was.
    TutorialShowLevel =
        RemoteConfigUtility::GetInstance().GetRemoteIntWithKey(RemoteKey::MERGE_TUTORIAL_LEVEL, TutorialShowLevel, true);
}

void GridDataStore::ClampRowLengths() {
    bool clamped = false;
    for (auto& entry : RemoteData.RowLengthByLevelData) {
        const int rows = std::clamp(entry.RowLength, GridConfig::kMinHeight, GridConfig::kMaxHeight);
        clamped = clamped || rows != entry.RowLength;
        entry.RowLength = rows;
    }
    if (clamped)
        engine::Log::Warning("GridDataStore: GRID_ROW_LENGHT has row lengths outside " +
                             std::to_string(GridConfig::kMinHeight) + ".." + std::to_string(GridConfig::kMaxHeight) +
                             "; they are clamped to that");
}

int GridDataStore::GetRowLengthByLevel(int level) const {
    const RemoteGridRowLengthByLevelData* found = nullptr;
    for (const auto& entry : RemoteData.RowLengthByLevelData)
        if (entry.Level <= level) found = &entry;
    if (found) return found->RowLength;
    engine::Log::Error("Level " + std::to_string(level) + " not found in grid data");
    return 2;
}

int GridDataStore::GetCashMoneyByLevel(int gridObjectLevel) const {
    for (const auto& entry : CashGridMoneyTable.m_cashGridMoneyList)
        if (entry.level == gridObjectLevel) return entry.times;
    // A table that misses a level must not make cash worth an arbitrary amount.
    if (_missingCashLevels.insert(gridObjectLevel).second)
        engine::Log::Error("GridDataStore: no CASH_GRID_MONEY row for cash level " + std::to_string(gridObjectLevel) +
                           "; it is worth 0");
    return 0;
}

// Tells a missing row from a row worth 0, and logs nothing.
bool GridDataStore::HasCashMoneyRow(int gridObjectLevel) const {
    for (const auto& entry : CashGridMoneyTable.m_cashGridMoneyList)
        if (entry.level == gridObjectLevel) return true;
    return false;
}
