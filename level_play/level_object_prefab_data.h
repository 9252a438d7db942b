#pragma once
// The level-object catalogue: for each kind its template and its sprites. Templates are
// registered under the kind's member name, so the default catalogue needs no editing when
// a kind gets its template.
#include <string>
#include <vector>

#include "level_play/objects/object_type.h"

class LevelObjectPrefabData {
public:
    struct LevelObjectData {
        ObjectType objectType = ObjectType::None;
        std::string LevelObjectSprite;
        std::string LevelObjectGraySprite;
        // Name of the registered template (engine::Templates).
        std::string LevelObjectPrefab;
    };

    std::vector<LevelObjectData> PrefabList;

    // One row per kind (but None): template = member name, sprites "level_object_<name>"
    // and "level_object_<name>_gray".
    static LevelObjectPrefabData Default();

    // The row of that kind, or null.
    const LevelObjectData* GetLevelObjectData(ObjectType type) const;
    // Empty when the kind has no row.
    std::string GetLevelObjectPrefab(ObjectType type) const;
    std::string GetLevelObjectSprite(ObjectType type) const;
    std::string GetLevelObjectGraySprite(ObjectType type) const;
};
