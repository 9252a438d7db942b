/*
 * Derives the default catalogue from the kinds' names and answers lookups through one shared row
 * search, where the first matching row wins.
 */
#include "level_play/level_object_prefab_data.h"

LevelObjectPrefabData LevelObjectPrefabData::Default() {
    LevelObjectPrefabData data;
    for (ObjectType type : AllObjectTypes()) {
        if (type == ObjectType::None) continue;
        const std::string name = ObjectTypeName(type);
        // Tnt gives "level_object_Tnt", "level_object_Tnt_gray" and "Tnt". The braces fill the
        // fields in declaration order, so reordering the struct would swap sprites and template.
        data.PrefabList.push_back({type, "level_object_" + name, "level_object_" + name + "_gray", name});
    }
    return data;
}

const LevelObjectPrefabData::LevelObjectData* LevelObjectPrefabData::GetLevelObjectData(ObjectType type) const {
    for (const auto& row : PrefabList)
        if (row.objectType == type) return &row;
    return nullptr;
}

std::string LevelObjectPrefabData::GetLevelObjectPrefab(ObjectType type) const {
    const auto* row = GetLevelObjectData(type);
    return row ? row->LevelObjectPrefab : std::string();
}

std::string LevelObjectPrefabData::GetLevelObjectSprite(ObjectType type) const {
    const auto* row = GetLevelObjectData(type);
    return row ? row->LevelObjectSprite : std::string();
}

std::string LevelObjectPrefabData::GetLevelObjectGraySprite(ObjectType type) const {
    const auto* row = GetLevelObjectData(type);
    return row ? row->LevelObjectGraySprite : std::string();
}
