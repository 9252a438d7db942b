/*
 * Loads the remote table once and searches it linearly by type; the pointer returned points into
 * data, so another Init invalidates it.
 */
#include "meta_features/achievements/achievement_remote_data_store.h"

#include "foundation/data_manager.h"

void AchievementRemoteDataStore::Init() { data = DataManager::InitSerializable<AchievementRemoteList>(RemoteKey::ACHIEVEMENT_DATA); }

const AchievementRemoteSerializable* AchievementRemoteDataStore::GetRemoteValue(AchievementType type) const {
    for (const auto& entry : data.RemoteSerializableList)
        if (entry.Type == type) return &entry;
    return nullptr;
}
