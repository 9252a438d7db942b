/*
 * Writes a double as text and reads it back, turning to a float entry when the text is empty and
 * to the caller's default when it does not parse.
 */
#include "monetization/ad_kit/stored_amount.h"

#include <fmt/format.h>

#include "engine/prefs_store.h"
#include "foundation/sdk/remote_config.h"

double StoredAmount::Read(const std::string& key, double def) {
    auto& prefs = engine::PrefsStore::Instance();
    if (!prefs.HasKey(key)) return def;
    const std::string text = prefs.GetString(key);
    // Empty text is taken as the sign of a float entry.
    if (text.empty()) return prefs.GetFloat(key, static_cast<float>(def));
    return RemoteConfig::ParseDouble(text).value_or(def);
}

void StoredAmount::Write(const std::string& key, double amount) {
    auto& prefs = engine::PrefsStore::Instance();
    // The shortest text that reads back as the same double.
    prefs.SetString(key, fmt::format("{}", amount));
    prefs.Save();
}
