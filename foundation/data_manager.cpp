/*
 * Supplies what the header's templates call by key or name: the remote, resource and preference
 * texts, and the error line for a fallback.
 */
#include "foundation/data_manager.h"

#include "engine/log.h"
#include "engine/resources.h"
#include "foundation/remote_config_utility.h"
#include "foundation/vesk_pref_adapter.h"

std::string DataManager::KeyToFileName(RemoteKey key) { return ToString(key); }

std::string DataManager::RemoteText(RemoteKey key) {
    return RemoteConfigUtility::GetInstance().GetRemoteWithKey(key, std::string(), true);
}

std::optional<std::string> DataManager::ResourceText(RemoteKey key) {
    return engine::Resources::LoadText(KeyToFileName(key));
}

std::string DataManager::PrefText(const std::string& prefKey) { return VeskPrefAdapter::GetString(prefKey, ""); }

// The tag leads, so a line reads "[DataManager] BOSS_LEVELS: " and then the reason.
void DataManager::LogError(const std::string& message) { engine::Log::Error(std::string(LOG_ORIGIN) + " " + message); }
