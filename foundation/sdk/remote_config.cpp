/*
 * Keeps the remote values as text by name and parses them anew at each typed read. Init and
 * SetValues merge into variables_, Clear empties it, and all three raise one counter that other
 * code can compare through RemoteConfigNames::Stamp. The typed getters go through Find and then a
 * Parse function, and fall back to the caller's default when the name is missing, has no value or
 * does not parse in full.
 */
#include "foundation/sdk/remote_config.h"

#include "foundation/sdk/remote_config_names.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

namespace {

// Raised by Init, SetValues and Clear even if the values turn out the same; an equal number means
// none of them ran in between.
uint64_t g_namesStamp = 0;

// The blanks the SDK's number and bool parsers skip: space, tab, line feed, vertical tab,
// form feed, carriage return.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Folds ASCII letters only, so the locale plays no part. The sizes are compared first because the
// loop indexes b by a's length.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

uint64_t RemoteConfigNames::Stamp() { return g_namesStamp; }

RemoteConfig& RemoteConfig::GetInstance() {
    static RemoteConfig instance;
    return instance;
}

void RemoteConfig::Init(const ConfigResponse& response) {
    userTag = response.tag;
    ++g_namesStamp;
    const auto& keys = response.data.keys;
    const auto& values = response.data.values;
    // Merges: names the response lacks keep their old values, and for a repeated key the last one
    // wins. With keys a, b, c and values 1, 2, c is stored without a value, which also hides an
    // earlier c from the getters.
    for (size_t i = 0; i < keys.size(); ++i) variables_[keys[i]] = i < values.size() ? values[i] : std::nullopt;
}

void RemoteConfig::SetValues(const std::map<std::string, std::string>& values) {
    ++g_namesStamp;
    for (auto& [name, text] : values) variables_[name] = text;
}

void RemoteConfig::Clear() {
    ++g_namesStamp;
    variables_.clear();
    userTag.clear();
}

// Null covers both an unknown name and one stored without a value, so callers may dereference
// twice. The pointer leads into variables_; use it before the next change.
const std::optional<std::string>* RemoteConfig::Find(const std::string& key) const {
    auto it = variables_.find(key);
    if (it == variables_.end() || !it->second) return nullptr;
    return &it->second;
}

std::string RemoteConfig::Get(const std::string& key, const std::string& def) const {
    auto* v = Find(key);
    // The text comes back untrimmed, and a stored empty text wins over def.
    return v ? **v : def;
}

bool RemoteConfig::GetBool(const std::string& key, bool def) const {
    auto* v = Find(key);
    if (!v) return def;
    return ParseBool(**v).value_or(def);
}

int RemoteConfig::GetInt(const std::string& key, int def) const {
    auto* v = Find(key);
    if (!v) return def;
    return ParseInt(**v).value_or(def);
}

float RemoteConfig::GetFloat(const std::string& key, float def) const {
    auto* v = Find(key);
    if (!v) return def;
    auto d = ParseDouble(**v);
    if (!d) return def;
    // A double beyond the float range would read as infinity.
    if (std::fabs(*d) > std::numeric_limits<float>::max()) return def;
    return static_cast<float>(*d);
}

double RemoteConfig::GetDouble(const std::string& key, double def) const {
    auto* v = Find(key);
    if (!v) return def;
    return ParseDouble(**v).value_or(def);
}

std::vector<std::string> RemoteConfig::GetKeys() const {
    std::vector<std::string> keys;
    keys.reserve(variables_.size());
    // Names stored without a value are listed too, though the getters answer def for them.
    for (auto& entry : variables_) keys.push_back(entry.first);
    return keys;
}

std::optional<bool> RemoteConfig::ParseBool(const std::string& text) {
    std::string_view s = Trim(text);
    if (EqualsIgnoringCase(s, "true")) return true;
    if (EqualsIgnoringCase(s, "false")) return false;
    return std::nullopt;
}

std::optional<int> RemoteConfig::ParseInt(const std::string& text) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // from_chars reads a minus itself, so without this test "+-5" would pass as -5.
    if (s.empty() || !IsDigit(s.front())) return std::nullopt;
    // Parsed with its sign so that the lowest int fits.
    std::string digits = negative ? "-" : "";
    digits.append(s);
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Refuses an overflow such as 2147483648, and leftovers such as the ".5" of "3.5".
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<double> RemoteConfig::ParseDouble(const std::string& text) {
    std::string_view s = Trim(text);
    // One sign at most: leading, trailing, or parentheses around the number.
    bool negative = false;
    // "(1,234.5)" gives -1234.5. The inside is not trimmed and takes no further sign, so "(-5)"
    // and "( 5)" are refused.
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        negative = true;
        s = s.substr(1, s.size() - 2);
    } else if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    } else if (!s.empty() && (s.back() == '+' || s.back() == '-')) {
        negative = s.back() == '-';
        // Blanks may stand before a trailing sign, "5 -" being -5, but not after a leading one.
        s = Trim(s.substr(0, s.size() - 1));
    }

    // Rebuilt without group separators, so from_chars (locale-free) reads it.
    std::string number;
    size_t i = 0;
    bool digits = false;
    // Commas are dropped without a check of the group sizes: "1,234" is 1234, and "1,5" is 15, not
    // 1.5.
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (IsDigit(c)) {
            number += c;
            digits = true;
        } else if (c == ',' && digits) {
            // A group separator counts only after the first digit of the whole part.
        } else {
            break;
        }
    }
    if (i < s.size() && s[i] == '.') {
        number += '.';
        for (++i; i < s.size() && IsDigit(s[i]); ++i) {
            number += s[i];
            digits = true;
        }
    }
    // Lets "5." and ".5" through but refuses a lone "." or a word such as "inf".
    if (!digits) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        size_t first = j;
        while (j < s.size() && IsDigit(s[j])) exponent += s[j++];
        if (j == first) return std::nullopt;
        number += exponent;
        i = j;
    }
    // Leftovers, such as the % of "5%" or a comma in the fraction, refuse the whole text.
    if (i != s.size()) return std::nullopt;

    double value = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}
