#pragma once
// JSON tables of the game's tunables. A table's remote text (its RemoteKey, always read
// through the version names) wins; without one, or when it does not parse, the text
// resource named exactly as the key's member ("BOSS_LEVELS") is used, and when that is
// missing or broken too, the record's built-in defaults. A read that a fault forced to fall
// back writes one error line, so a bad remote value is seen but never stops a component
// waking.
//
//   auto bosses = DataManager::InitSerializable<BossLevels>(RemoteKey::BOSS_LEVELS);
//
// Records are JSON_RECORD structs (engine/json_record.h). Main thread only.
#include <optional>
#include <string>

#include "engine/json_record.h"
#include "foundation/remote_key.h"

class DataManager {
public:
    static constexpr const char* LOG_ORIGIN = "[DataManager]";

    template <class T>
    static T InitSerializable(RemoteKey key);

    // T from the JSON text stored in the preference prefKey; a new T when the text is empty,
    // or (with an error line) when it does not parse.
    template <class T>
    static T GetPref(const std::string& prefKey);

    // T parsed from json; throws engine::JsonError when it does not parse. For data the
    // caller cannot do without, so the fault must reach it.
    template <class T>
    static T GetData(const std::string& json) {
        return engine::FromJsonText<T>(json);
    }

    template <class T>
    static std::string ToJson(const T& data) {
        return engine::ToJsonText(data);
    }

    // The key's fallback resource name: the member name.
    static std::string KeyToFileName(RemoteKey key);

private:
    static std::string RemoteText(RemoteKey key);
    static std::optional<std::string> ResourceText(RemoteKey key);
    static std::string PrefText(const std::string& prefKey);
    static void LogError(const std::string& message);
};

template <class T>
T DataManager::InitSerializable(RemoteKey key) {
    const std::string name = KeyToFileName(key);
    std::string error;
    std::string why;  // what forced a fallback, for the one line written about it
    std::string remote = RemoteText(key);
    if (!remote.empty()) {
        T value{};
        if (engine::TryFromJsonText(remote, value, &error)) return value;
        why = "the remote JSON does not parse (" + error + ")";
    }
    std::optional<std::string> resource = ResourceText(key);
    if (resource) {
        T value{};
        if (engine::TryFromJsonText(*resource, value, &error)) {
            if (!why.empty()) LogError(name + ": " + why + "; using the resource " + name + ".");
            return value;
        }
        why += (why.empty() ? "" : "; ") + std::string("the resource does not parse (") + error + ")";
    } else {
        why += (why.empty() ? "" : "; ") + std::string("there is no resource ") + name;
    }
    LogError(name + ": " + why + "; using the built-in defaults.");
    return T{};
}

template <class T>
T DataManager::GetPref(const std::string& prefKey) {
    std::string text = PrefText(prefKey);
    if (text.empty()) return T{};
    T value{};
    std::string error;
    if (engine::TryFromJsonText(text, value, &error)) return value;
    LogError("The preference " + prefKey + " does not parse (" + error + "); using a new record.");
    return T{};
}
