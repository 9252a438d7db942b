#pragma once
// The hook-buying upgrades: the price table INCREMENTAL_DATAS, loaded when the manager
// wakes, and each kind's saved progress, kept as JSON under "<kind>_pref_inc" and read
// anew on every query. Each purchase fills the kind's bar; a full bar raises the bought
// hook level, until the table's highest level is full ("MAX"). A new player is given the
// price of the first hook once. One per scene. Main thread only.
//
//   int price = IncrementalManager::Instance()->GetCurrentCost(DataType::BuyHarpoon);
//   auto token = IncrementalManager::OnUpgrade.Subscribe([](DataType t) { ... });
#include <string>
#include <vector>

#include "engine/event.h"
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
    static constexpr const char* IsFirstPref = "is_first";
    static constexpr const char* DEFAULT_TXT = "IncrementalDefault";

    // After every purchase, with the kind bought.
    inline static engine::Event<DataType> OnUpgrade;

    // The first table entry of that kind; null when there is none.
    const IncrementalData* GetData(DataType type) const;
    // The first row of that level; null when there is none.
    const ButtonLevelData* GetRemoteButtonLevelData(DataType type, int level) const;
    // The highest row level; 0 without rows.
    int GetMaxLevel(DataType type) const;
    // A missing or unreadable value reads as level 1 with no purchases. A count that a
    // changed table has made reach its level's bar (below the highest level) reads as the
    // next level with an empty bar.
    ButtonLevelPref GetSavedLevel(DataType type) const;
    // The saved purchase count at the current level, not the level.
    int GetLevel(DataType type) const;
    // Purchases that fill the bar at the saved level; 0 without a row.
    int GetNextBarIncremental(DataType type) const;
    // The level of the next bought hook: the saved level.
    int GetNextHarpoonLevelFromBarIncremental(DataType type) const;
    // The highest level with a full bar.
    bool IsMaxLevel(DataType type) const;
    // The price at the saved level; MissingRowCost, with an exception logged, without a row.
    int GetCurrentCost(DataType type) const;
    // Writes the progress, unless the saved one is already at the maximum.
    void SaveButtonLevelData(DataType type, const ButtonLevelPref& pref);
    // One purchase: the bar fills, a full bar moves on to the next level; then OnUpgrade.
    void IncreaseLevel(DataType type);
    static std::string GetPrefString(DataType type);

    const IncrementalDataList& table() const { return _incrementalDataList; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool IsMax(DataType type, const ButtonLevelPref& pref) const;
    ButtonLevelPref ReadSaved(DataType type) const;

    IncrementalDataList _incrementalDataList;
    bool _dumpRegistered = false;
};
