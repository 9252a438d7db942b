/*
 * Reads and writes the SDK's level counters through the preferences adapter. The object itself
 * caches nothing, so each read sees the latest stored value.
 */
#include "foundation/sdk/meta_data_utils.h"

#include "foundation/extensions/math_extensions.h"
#include "foundation/vesk_pref_adapter.h"

MetaDataUtils& MetaDataUtils::GetInstance() {
    static MetaDataUtils instance;
    return instance;
}

int MetaDataUtils::IncrementByOne(const std::string& key) {
    // A key never written counts from 0, so the first call stores and returns 1.
    int value = MathExtensions::AddClamped(GetFromPrefs(key, 0), 1);
    SetToPrefs(key, value);
    return value;
}

int MetaDataUtils::GetFromPrefs(const std::string& key, int def) const { return VeskPrefAdapter::GetInt(key, def); }

std::string MetaDataUtils::GetFromPrefs(const std::string& key, const std::string& def) const {
    return VeskPrefAdapter::GetString(key, def);
}

void MetaDataUtils::SetToPrefs(const std::string& key, int value) { VeskPrefAdapter::SetInt(key, value); }

void MetaDataUtils::SetToPrefs(const std::string& key, const std::string& value) {
    VeskPrefAdapter::SetString(key, value);
}

namespace {
// Written once a level: the key's text is made at load.
const std::string kRecentResultsKey = MetaDataUtils::RecentLevelResults;
}  // namespace

void MetaDataUtils::AddLevelResult(char result) {
    const std::string& key = kRecentResultsKey;
    // Read without recording the key: the write below records it, with the new text.
    std::string results = VeskPrefAdapter::GetString(key);
    results += result;
    // The oldest result is at the front: ten letters plus a new one make eleven, and erase(0, 1)
    // drops the first.
    if (results.size() > RecentLevelResultsLength) results.erase(0, results.size() - RecentLevelResultsLength);
    SetToPrefs(key, results);
}

void MetaDataUtils::ResetSessionCounters() {
    // The all-time start and complete counts are left out, so they carry on into the next session.
    for (const char* key : {SessionLevelStartCount, SessionLevelCompleteCount, SessionLevelFailCount,
                            SessionLevelRecurringFailCount})
        SetToPrefs(key, 0);
}
