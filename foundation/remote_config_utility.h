#pragma once
// Typed reads of the game's remote tunables by RemoteKey, with the caller's default.
//
// A key's remote name is its base name k (the member name lower-cased), or a variant:
// k + P (P the running platform's suffix: "_os_ios" on iOS, "_os_android" elsewhere),
// k + "_v" + V and k + "_v" + V + P (V the application version text). An unversioned read
// takes k + P when the store has it, else k. A versioned read only ever takes "_v" names:
// this version's platform name, else this version's name, else the nearest lower version
// (own-platform and plain names of every version, compared as text), else nothing, so the
// default. No value is cached: a value that arrives later is seen by the next read (only
// a key's remote name is kept, while the store's names, the platform and the version stay).
//
//   float delay = RemoteConfigUtility::GetInstance().GetRemoteWithKey(RemoteKey::BUTTON_DELAY, 2.f, false);
//
// Main thread only; no read throws.
#include <exception>
#include <limits>
#include <string>
#include <vector>

#include "engine/json_record.h"
#include "foundation/remote_key.h"
#include "foundation/sdk/remote_config.h"

class RemoteConfigUtility {
public:
    static constexpr const char* LOG_ORIGIN = "[REMOTE_CONFIG_UTIL]";
    static constexpr const char* IOSPlatform = "_os_ios";
    static constexpr const char* AndroidPlatform = "_os_android";

    // Bound to RemoteConfig::GetInstance() on first use.
    static RemoteConfigUtility& GetInstance();

    // The remote name a read of key uses.
    std::string GetDrovmarkKey(RemoteKey key, bool isVersioned) const;

    // Absent, null, blank or unparsable values give def (see RemoteConfig for the parsing).
    float GetRemoteWithKey(RemoteKey key, float def, bool isVersioned) const;
    bool GetRemoteWithKey(RemoteKey key, bool def, bool isVersioned) const;
    std::string GetRemoteWithKey(RemoteKey key, const std::string& def, bool isVersioned) const;
    // Keeps a text literal from choosing the bool overload.
    std::string GetRemoteWithKey(RemoteKey key, const char* def, bool isVersioned) const {
        return GetRemoteWithKey(key, std::string(def), isVersioned);
    }
    // Say 2.f: an int or double default would silently pick the float or bool overload.
    float GetRemoteWithKey(RemoteKey key, int def, bool isVersioned) const = delete;
    float GetRemoteWithKey(RemoteKey key, double def, bool isVersioned) const = delete;

    // A number read as an int the game can compute with: truncated toward zero and clamped
    // to [min, max]. A value outside is said in a warning line.
    int GetRemoteIntWithKey(RemoteKey key, int def, bool isVersioned, int min = std::numeric_limits<int>::min(),
                            int max = std::numeric_limits<int>::max()) const;

    // The key's JSON text parsed into T; empty text gives def silently, text that does not
    // parse gives def with one error line.
    template <class T>
    T GetRemoteJsonWithKey(RemoteKey key, const T& def, bool isVersioned) const;

    // Reads with the key table's default and versioned flag. Asking a key for a type its
    // table row has no default of is a bug: it logs an error and gives false, 0 or "".
    bool GetBool(RemoteKey key) const;
    float GetFloat(RemoteKey key) const;
    std::string GetString(RemoteKey key) const;

    // Every name in the store.
    std::vector<std::string> GetKeys() const;
    // The store's user tag.
    std::string GetTag() const;
    // V: the application version text.
    static std::string GetApplicationVersion();
    // The error line "[REMOTE_CONFIG_UTIL] " + message.
    static void LogErr(const std::string& message);

    // Why no key's read would ever take this remote name; "" when one can, or when the game
    // reads the name itself (RemoteReadNames). Names are as
    // the remote service sends them: k or k + P for a key read without version, and only
    // k + "_v" + V (+ P) for a versioned one (see above).
    static std::string UnreadNameProblem(const std::string& name);

    // The order in which version names are compared: punctuation before digits before
    // letters, '_' before '.', so k_v1.4 < k_v1.4_os_android < k_v1.4.1 < k_v1.5, and
    // k_v1.10 < k_v1.9 (text, not numbers).
    static bool VersionNameLess(const std::string& a, const std::string& b);

private:
    explicit RemoteConfigUtility(RemoteConfig& store) : store_(store) {}
    static bool IsBlank(const std::string& text);
    void LogParseFailure(const std::string& name, const std::string& def) const;
    static const RemoteKeyInfo* RowWithDefault(RemoteKey key, RemoteDefault::Type type, const char* asked);

    RemoteConfig& store_;
};

template <class T>
T RemoteConfigUtility::GetRemoteJsonWithKey(RemoteKey key, const T& def, bool isVersioned) const {
    std::string name;
    try {
        name = GetDrovmarkKey(key, isVersioned);
        std::string text = store_.Get(name, "");
        if (IsBlank(text)) return def;
        return engine::FromJsonText<T>(text);
    } catch (const std::exception&) {
        std::string defText;
        try {
            defText = engine::ToJsonText(def);
        } catch (const std::exception&) {
        }
        LogParseFailure(name, defText);
        return def;
    }
}
