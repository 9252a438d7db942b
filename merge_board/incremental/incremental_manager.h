#pragma once
// Partial: only what the analytics facade needs so far; the full class comes later.
//
// The hook-buying upgrades: the price table INCREMENTAL_DATAS, loaded when the manager
// wakes, and each kind's saved progress, kept as JSON under "<kind>_pref_inc" and read
// anew on every query. One per scene. Main thread only.
//
//   int price = IncrementalManager::Instance()->GetCurrentCost(DataType::BuyHarpoon);
#include <string>
#include <vector>

#include "engine/json_record.h"
#include "foundation/scene_singleton.h"
#include "merge_board/incremental/data_type.h"

// One level row of an upgrade kind.
struct ButtonLevelData {
    // The bought hook level, 1 upwards.
    int level = 0;
    // Purchases that fill the bar at this level.
    int clickCount = 0;
    // Money price of each purchase at this level.
    int cost = 0;
};
JSON_RECORD(ButtonLevelData, level, clickCount, cost)

struct IncrementalData {
    // A DataType member name.
    std::string type;
    std::vector<ButtonLevelData> data;
};
JSON_RECORD(IncrementalData, type, data)

struct IncrementalDataList {
    std::vector<IncrementalData> incrementalDataList;
};
JSON_RECORD(IncrementalDataList, incrementalDataList)

// A kind's saved progress.
struct ButtonLevelPref {
    int level = 1;
    // Purchases made at this level.
    int currentClickCount = 0;
};
JSON_RECORD(ButtonLevelPref, level, currentClickCount)

class IncrementalManager : public SceneSingleton<IncrementalManager> {
public:
    // The price read when the table has no row for the saved level.
    static constexpr int MissingRowCost = 200;

    // The first table entry of that kind; null when there is none.
    const IncrementalData* GetData(DataType type) const;
    // The first row of that level; null when there is none.
    const ButtonLevelData* GetRemoteButtonLevelData(DataType type, int level) const;
    // A missing or unreadable value reads as level 1 with no purchases.
    ButtonLevelPref GetSavedLevel(DataType type) const;
    // The saved purchase count at the current level, not the level.
    int GetLevel(DataType type) const;
    // The price at the saved level; MissingRowCost, with an exception logged, without a row.
    int GetCurrentCost(DataType type) const;
    static std::string GetPrefString(DataType type);

protected:
    void Awake() override;

private:
    IncrementalDataList _incrementalDataList;
};
