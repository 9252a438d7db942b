#pragma once
// The achievements' remote table (ACHIEVEMENT_DATA): per type a banner text and thresholds.
#include <optional>
#include <string>
#include <vector>

#include "engine/json_record.h"
#include "meta_features/achievements/achievement_type.h"

struct AchievementRemoteSerializable {
    AchievementType Type = AchievementType::NewHook;
    std::string PromoteText;
    std::vector<float> SuccessValues;
};
JSON_RECORD(AchievementRemoteSerializable, Type, PromoteText, SuccessValues)

struct AchievementRemoteList {
    std::vector<AchievementRemoteSerializable> RemoteSerializableList;
};
JSON_RECORD(AchievementRemoteList, RemoteSerializableList)

class AchievementRemoteDataStore {
public:
    // Loads the table: the remote text, else the resource "ACHIEVEMENT_DATA".
    void Init();
    // The first entry of that type, or none.
    const AchievementRemoteSerializable* GetRemoteValue(AchievementType type) const;

    AchievementRemoteList data;
};
