#pragma once
// An object of the data folder's settings.json that one subsystem owns ("ad_kit",
// "iap_store", ...), read over that subsystem's built-in defaults.
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace settings_section {

// The object under `member`, or null: no file, a broken one (the SDK settings report that),
// no such member, or a member that is not an object (one warning: "<logPrefix>"<member>"
// is not an object; <fallback>").
nlohmann::json Read(const std::string& dataDir, const char* member, const std::string& logPrefix,
                    const char* fallback);

// The warning for a member whose value is refused: "<logPrefix>"<key>" <what>; its default is kept".
void WarnKept(const std::string& logPrefix, const std::string& key, const std::string& what);

// j[key] into out when it has out's kind (text for a string, a number otherwise); a value of
// another kind keeps out with WarnKept. A missing key keeps out silently.
template <class T>
void ReadField(const nlohmann::json& j, const char* key, T& out, const std::string& logPrefix) {
    auto it = j.find(key);
    if (it == j.end()) return;
    const bool fits = std::is_same_v<T, std::string> ? it->is_string() : it->is_number();
    if (!fits) return WarnKept(logPrefix, key, "has the wrong type");
    out = it->template get<T>();
}

}  // namespace settings_section
