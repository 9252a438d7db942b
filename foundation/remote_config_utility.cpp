/*
 * Reads remote settings by key and falls back to a default when a read throws. GetBool, GetFloat
 * and GetString take the default and the versioned flag from the key's table row, then call the
 * GetRemoteWithKey overload for that type. Each overload asks GetDrovmarkKey for the name to look
 * up and then reads the store. UnreadNameProblem works the other way round: given a name, it
 * explains why no key would read it.
 */
#include "foundation/remote_config_utility.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <unordered_map>

#include "engine/application.h"
#include "engine/log.h"
#include "foundation/extensions/math_extensions.h"
#include "foundation/remote_key_name.h"
#include "foundation/remote_read_names.h"
#include "foundation/sdk/remote_config_names.h"

namespace {

// compare stops at the end of s, so an s shorter than the prefix is simply unequal.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Rank of a character in the version-name order; ties are broken by the byte.
int CollationClass(unsigned char c) {
    if (c == '_') return 0;
    if (c == '.') return 1;
    if (c >= '0' && c <= '9') return 3;
    // Bytes from 0x80 up, which make up non-ASCII characters in UTF-8, rank with the letters;
    // other punctuation falls between the point and the digits.
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80) return 4;
    return 2;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Whether a read of row's key can take name.
bool IsReadName(const RemoteKeyInfo& row, const std::string& name) {
    const std::string k = RemoteBaseName(row.key);
    if (!StartsWith(name, k)) return false;
    const std::string rest = name.substr(k.size());
    // A bare "_v" does not count: at least one character of version must follow it.
    if (row.versioned) return StartsWith(rest, "_v") && rest.size() > 2;
    return rest.empty() || rest == RemoteConfigUtility::IOSPlatform || rest == RemoteConfigUtility::AndroidPlatform;
}

std::string FloatText(float v) {
    std::string s = std::to_string(v);
    // "2.000000" reads better as "2".
    if (s.find('.') != std::string::npos) {
        // The search stops at the point at the latest, so zeros of the whole part stay:
        // "100.000000" becomes "100." and then "100".
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

}  // namespace

RemoteConfigUtility& RemoteConfigUtility::GetInstance() {
    static RemoteConfigUtility instance(RemoteConfig::GetInstance());
    return instance;
}

// The first differing byte decides, by class and then by value; if one name is the start of the
// other, the shorter comes first. "1.2" sorts before "10" because a point ranks below a digit.
// Digits are compared singly, so "1.10" sorts before "1.9".
bool RemoteConfigUtility::VersionNameLess(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x == y) continue;
        int cx = CollationClass(x), cy = CollationClass(y);
        if (cx != cy) return cx < cy;
        return x < y;
    }
    return a.size() < b.size();
}

std::string RemoteConfigUtility::GetDrovmarkKey(RemoteKey key, bool isVersioned) const {
    // Every remote read asks it, and a level's end reads several: the name is kept per key
    // while the store's names, the platform and (versioned) the version stay.
    struct Kept {
        const RemoteConfig* store = nullptr;
        uint64_t names = 0;
        bool ios = false;
        std::string version;
        std::string name;
    };
    // Each thread keeps its own names, so no lock is needed here. A stale entry is overwritten in
    // place.
    thread_local std::unordered_map<uint64_t, Kept> kept;
    const bool ios = engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
    // Taken before the names are read, so a change during Resolve leaves the older stamp on the
    // entry and the next call resolves again.
    const uint64_t stamp = RemoteConfigNames::Stamp();
    // The low bit holds isVersioned, so the two forms of a key never share an entry: key 5 uses 10
    // and 11.
    auto [at, added] = kept.try_emplace((static_cast<uint64_t>(key) << 1) | (isVersioned ? 1u : 0u));
    Kept& k = at->second;
    const std::string version = isVersioned ? engine::Application::version() : std::string();
    if (!added && k.store == &store_ && k.names == stamp && k.ios == ios && k.version == version) return k.name;
    k.name = RemoteKeyName::Resolve(RemoteBaseName(key), isVersioned, store_.GetKeys(), ios ? IOSPlatform : AndroidPlatform,
                                    ios ? AndroidPlatform : IOSPlatform, version);
    // Marked only once Resolve has returned. If it throws, the entry still fails the check above
    // and is not taken for a valid name.
    k.store = &store_;
    k.names = stamp;
    k.ios = ios;
    k.version = version;
    return k.name;
}

std::string RemoteConfigUtility::UnreadNameProblem(const std::string& name) {
    const auto rows = AllRemoteKeys();
    if (RemoteReadNames::IsRead(name)) return "";
    if (std::any_of(rows.begin(), rows.end(), [&](const RemoteKeyInfo& row) { return IsReadName(row, name); }))
        return "";
    std::string problem = "\"" + name + "\" matches no remote key";
    // The hints below compare the lower-case form, so a name wrong in both case and suffix gets
    // both explanations.
    const std::string lower = Lower(name);
    if (lower != name) problem += "; names are lower case";
    // The two ways a known key's name goes unread: with or without the version suffix.
    for (const RemoteKeyInfo& row : rows) {
        const std::string k = RemoteBaseName(row.key);
        if (row.versioned && (lower == k || lower == k + IOSPlatform || lower == k + AndroidPlatform))
            return problem + "; " + k + " is read by version only, as \"" + k + "_v" + GetApplicationVersion() + "\"";
        if (!row.versioned && StartsWith(lower, k + "_v"))
            return problem + "; " + k + " is read without a version, as \"" + k + "\"";
    }
    return problem;
}

float RemoteConfigUtility::GetRemoteWithKey(RemoteKey key, float def, bool isVersioned) const {
    // Declared outside the try so that the handler can log it; it is still empty if finding the
    // name was what threw.
    std::string name;
    try {
        name = GetDrovmarkKey(key, isVersioned);
        return store_.GetFloat(name, def);
    } catch (const std::exception&) {
        LogParseFailure(name, FloatText(def));
        return def;
    }
}

int RemoteConfigUtility::GetRemoteIntWithKey(RemoteKey key, int def, bool isVersioned, int min, int max) const {
    // The value and def both pass through float, which holds every whole number exactly only up to
    // 16777216.
    const float value = GetRemoteWithKey(key, static_cast<float>(def), isVersioned);
    const int clamped = MathExtensions::ClampToInt(value, min, max);
    // Truncation takes whatever lies strictly between min - 1 and max + 1 into the range.
    const bool outside = !(value > min - 1.0 && value < max + 1.0);
    // For the range 1..5, 5.9 passes without a warning and 6 does not. The negated test also
    // counts NaN as outside, and the 1.0 makes the sums double, so the int limits cannot overflow.
    if (outside)
        engine::Log::Warning(std::string(LOG_ORIGIN) + " Remote key " + GetDrovmarkKey(key, isVersioned) + " is " +
                             FloatText(value) + ", outside " + std::to_string(min) + ".." + std::to_string(max) +
                             "; using " + std::to_string(clamped) + ".");
    return clamped;
}

bool RemoteConfigUtility::GetRemoteWithKey(RemoteKey key, bool def, bool isVersioned) const {
    std::string name;
    try {
        name = GetDrovmarkKey(key, isVersioned);
        return store_.GetBool(name, def);
    } catch (const std::exception&) {
        LogParseFailure(name, def ? "true" : "false");
        return def;
    }
}

std::string RemoteConfigUtility::GetRemoteWithKey(RemoteKey key, const std::string& def, bool isVersioned) const {
    std::string name;
    try {
        name = GetDrovmarkKey(key, isVersioned);
        std::string value = store_.Get(name, def);
        // A stored text of nothing but white space counts as not set.
        return IsBlank(value) ? def : value;
    } catch (const std::exception&) {
        LogParseFailure(name, def);
        return def;
    }
}

// Empty text is blank too, since all_of holds for an empty range. The span from tab to carriage
// return covers the line breaks.
bool RemoteConfigUtility::IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// Guards the typed getters against a key whose default is of another type: it logs the mismatch
// and returns nullptr, and the getter then gives false, 0 or an empty text without asking the
// store.
const RemoteKeyInfo* RemoteConfigUtility::RowWithDefault(RemoteKey key, RemoteDefault::Type type, const char* asked) {
    const RemoteKeyInfo& info = GetRemoteKeyInfo(key);
    if (info.fallback.type == type) return &info;
    LogErr("Remote key " + ToString(key) + " has no " + asked + " default.");
    return nullptr;
}

bool RemoteConfigUtility::GetBool(RemoteKey key) const {
    auto* row = RowWithDefault(key, RemoteDefault::Type::Bool, "bool");
    return row ? GetRemoteWithKey(key, row->fallback.boolValue, row->versioned) : false;
}

float RemoteConfigUtility::GetFloat(RemoteKey key) const {
    auto* row = RowWithDefault(key, RemoteDefault::Type::Float, "float");
    return row ? GetRemoteWithKey(key, row->fallback.floatValue, row->versioned) : 0.f;
}

std::string RemoteConfigUtility::GetString(RemoteKey key) const {
    auto* row = RowWithDefault(key, RemoteDefault::Type::Text, "text");
    // The explicit std::string selects the text overload; a plain character pointer would convert
    // to bool in preference.
    return row ? GetRemoteWithKey(key, std::string(row->fallback.textValue), row->versioned) : std::string();
}

std::vector<std::string> RemoteConfigUtility::GetKeys() const { return store_.GetKeys(); }

std::string RemoteConfigUtility::GetTag() const { return store_.userTag; }

std::string RemoteConfigUtility::GetApplicationVersion() { return engine::Application::version(); }

void RemoteConfigUtility::LogErr(const std::string& message) {
    engine::Log::Error(std::string(LOG_ORIGIN) + " " + message);
}

void RemoteConfigUtility::LogParseFailure(const std::string& name, const std::string& def) const {
    LogErr(std::string(LOG_ORIGIN) + " Parsing remote key " + name + " failed using default value " + def + ".");
}
