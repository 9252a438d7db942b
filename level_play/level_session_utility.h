#pragma once
// The record of objects already collected in a level (cash, crates, ice cubes), kept in
// the preferences so that an object taken before the app closed stays gone. A record
// belongs to one level number; a lane of another level never reads its names.
#include <string>
#include <vector>

#include "engine/json_record.h"

struct LevelSessionPrefData {
    // The level number the record was started for.
    int Level = 1;
    // Scene-object name + "_" + placement number of each collected object.
    std::vector<std::string> ObjectNameList;
};
JSON_RECORD(LevelSessionPrefData, Level, ObjectNameList)

class LevelSessionUtility {
public:
    static constexpr const char* LEVEL_SESSION_PREF = "level_session_pref";

    // Reads the stored record.
    LevelSessionUtility() { ReadData(); }
    LevelSessionUtility(const LevelSessionUtility&) = delete;
    LevelSessionUtility& operator=(const LevelSessionUtility&) = delete;

    void Initialize() { ReadData(); }
    // Blank or unreadable text starts a fresh record at level 1.
    void ReadData();
    void SaveData();
    // A fresh record for that level number, saved.
    void ResetData(int level);
    int GetLevel() const { return prefData.Level; }
    // Ignored when listed already, or while a lane that keeps no record is built.
    void AddObject(const std::string& name);
    bool IsObjectExist(const std::string& name) const;

    // Challenge lanes record nothing: what they collect says nothing of the player's level.
    void SetRecording(bool recording) { _recording = recording; }
    bool recording() const { return _recording; }

    LevelSessionPrefData prefData;
    // The record's level number, for older callers.
    const int& levelNumber = prefData.Level;

private:
    bool _recording = true;
};
