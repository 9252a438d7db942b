#pragma once
// The publisher SDK's remote value store: remote names to texts, filled by the SDK core from
// the open request's document (Init) and from offline values (SetValues). Readers ask by
// the raw name; choosing per-version and per-platform names is RemoteConfigUtility's job.
// The typed getters never throw: an absent name, a null value or a text that does not
// parse gives the caller's default. Main thread only.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/sdk/config_response.h"

class RemoteConfig {
public:
    static RemoteConfig& GetInstance();

    // The tag of the last document, sent with every request envelope.
    std::string userTag;

    // Takes the document's tag and lays its names over the store (names it does not carry
    // keep their values). A name without a value at its position is stored as null.
    void Init(const ConfigResponse& response);
    // Lays these names over the store; the tag is kept.
    void SetValues(const std::map<std::string, std::string>& values);
    // Empties the store and the tag (tests, a new player).
    void Clear();

    // The stored text; def when the name is absent or null.
    std::string Get(const std::string& key, const std::string& def = "") const;
    // "true" or "false" in any letter case, blanks around ignored; anything else is def.
    bool GetBool(const std::string& key, bool def) const;
    // A decimal integer that fits 32 bits, with an optional sign and blanks around.
    int GetInt(const std::string& key, int def) const;
    // The invariant culture in any number style: '.' is the decimal point, ',' groups
    // thousands ("2,5" is 25), a sign before or after, parentheses for a negative, an
    // exponent and blanks around. A value that is not finite (or overflows) is def.
    float GetFloat(const std::string& key, float def) const;
    double GetDouble(const std::string& key, double def) const;
    // A new list of every stored name, in name order.
    std::vector<std::string> GetKeys() const;

    // The parsers behind the getters, for other readers of remote texts.
    static std::optional<bool> ParseBool(const std::string& text);
    static std::optional<int> ParseInt(const std::string& text);
    static std::optional<double> ParseDouble(const std::string& text);

private:
    RemoteConfig() = default;
    const std::optional<std::string>* Find(const std::string& key) const;

    std::map<std::string, std::optional<std::string>> variables_;
};
