#pragma once
// The game's only door to the preferences store. Every typed read and write is also noted
// in a registry (key, type, last value as text) saved under "vesk_all_pref_keys", so the
// whole player state can be exported as one JSON text (support, analytics, clipboard) and
// imported again on another install. Main thread only.
//
//   int level = VeskPrefAdapter::GetInt("level", 0);
//   VeskPrefAdapter::SetInt("level", level + 1);
#include <string>
#include <vector>

#include "engine/json_record.h"

// One registry entry; all three fields are JSON strings, also for int and float values.
struct StoredPref {
    std::string prefKey;
    std::string prefType;
    std::string value;
};
JSON_RECORD(StoredPref, prefKey, prefType, value)

// The registry's saved form: {"data":[{"prefKey":..,"prefType":..,"value":..}, ...]}.
struct PrefKeyData {
    std::vector<StoredPref> data;
};
JSON_RECORD(PrefKeyData, data)

class VeskPrefAdapter {
public:
    static constexpr const char* INT_TYPE_STRING = "int";
    static constexpr const char* FLOAT_TYPE_STRING = "float";
    static constexpr const char* STRING_TYPE_STRING = "string";
    static constexpr const char* VESK_ALL_KEYS_PREF_KEY = "vesk_all_pref_keys";

    // Recorded with the value written, or the value returned (a default included).
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    // Not recorded.
    static std::string GetString(const std::string& key);
    static bool HasKey(const std::string& key);

    // Both also drop the registry entries of what they delete, so an export never brings
    // back a value the game has removed.
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Asks for this frame's commit to be synced to disk (at once when no frame is running);
    // the frame's writes stay one transaction.
    static void Save();
    // Keys carry no prefix; kept so callers need not know that.
    static std::string GetPrefWithPrefix(const std::string& key);

    // Updates or appends the key's entry. Never throws: a failure is logged.
    static void CheckKeyIsUsed(const std::string& key, const std::string& type, const std::string& value);
    // The registry in first-seen order, built from the saved document on first use.
    static const std::vector<StoredPref>& ReadStoredPrefData();
    // Writes the registry document to "vesk_all_pref_keys" (not to disk); nothing when no
    // registry has been built in this run.
    static void SaveStoredPref();

    // Once per app start: with remote IS_EXPORT_PREF on, sends the document saved last as
    // "session_start_pref"; otherwise saves the registry.
    static void SendPrefEvent();
    // The saved registry document (after saving the registry, when saveFirst), logged and
    // put on the clipboard.
    static std::string ExportPrefs(bool saveFirst);
    // Writes every entry of a registry document into the store, updates the registry to
    // match, saves and reloads scene 0. An entry whose type is not int, float or string is
    // skipped with a warning. The whole text is checked first (the document, every value
    // of a known type, no key twice): on any fault nothing is written, the reason is
    // logged and put in *error, and the result is false.
    static bool ImportPrefs(const std::string& json, std::string* error = nullptr);
    // The quit-time save of the registry; errors are logged.
    static void OnApplicationQuit();

    // Forgets the in-memory registry, as a new process starts without one.
    static void ForgetRegistry();
};
