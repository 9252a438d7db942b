/*
 * Mirrors the collected-object record between memory and the preferences, writing it out on every
 * change made through ResetData or AddObject.
 */
#include "level_play/level_session_utility.h"

#include <algorithm>
#include <cctype>

#include "engine/log.h"
#include "foundation/vesk_pref_adapter.h"

void LevelSessionUtility::ReadData() {
    const std::string text = VeskPrefAdapter::GetString(LEVEL_SESSION_PREF, "");
    // Empty text counts as blank too, since all_of is true for an empty range.
    const bool blank = std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    // Reset ahead of the blank check, so blank text cannot leave earlier names in memory.
    prefData = LevelSessionPrefData{};
    if (blank) return;
    std::string error;
    if (!engine::TryFromJsonText(text, prefData, &error)) {
        engine::Log::Error("level_session_pref does not parse (" + error + "); starting a fresh record.");
        // A failed parse may have filled some fields already.
        prefData = LevelSessionPrefData{};
    }
}

void LevelSessionUtility::SaveData() {
    VeskPrefAdapter::SetString(LEVEL_SESSION_PREF, engine::ToJsonText(prefData));
    VeskPrefAdapter::Save();
}

void LevelSessionUtility::ResetData(int level) {
    // Assigned in place, so the levelNumber reference shows the new level.
    prefData = LevelSessionPrefData{level, {}};
    SaveData();
}

void LevelSessionUtility::AddObject(const std::string& name) {
    if (!_recording || IsObjectExist(name)) return;
    prefData.ObjectNameList.push_back(name);
    SaveData();
}

bool LevelSessionUtility::IsObjectExist(const std::string& name) const {
    const auto& names = prefData.ObjectNameList;
    return std::find(names.begin(), names.end(), name) != names.end();
}
