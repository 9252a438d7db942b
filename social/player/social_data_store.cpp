/*
 * Reads and writes preference entries and logs load errors for the header's templates; a missing
 * entry reads as "", which LoadEntry takes as nothing stored.
 */
#include "social/player/social_data_store.h"

#include "engine/prefs_store.h"
#include "foundation/sdk/drovmark_log.h"

std::string SocialDataStore::ReadText(const std::string& key) {
    return engine::PrefsStore::Instance().GetString(key, "");
}

void SocialDataStore::WriteText(const std::string& key, const std::string& text) {
    engine::PrefsStore::Instance().SetString(key, text);
}

void SocialDataStore::LogLoadError(bool json, const std::string& message) {
    DrovmarkLog::LogError(json ? "TournamentDataStoreInternalJson" : "TournamentDataStoreInternal", message);
}
