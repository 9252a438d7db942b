#pragma once
// One pool of level objects per kind, keyed by the kind's member name ("Tnt"). The lane
// takes every object from here and gives it back on the next fresh build.
#include <map>
#include <memory>
#include <string>

#include "engine/object.h"
#include "level_play/level_object_prefab_data.h"
#include "level_play/objects/level_object.h"
#include "merge_board/object_pool.h"

namespace engine {
class Transform;
}

class LevelObjectPool {
public:
    // The catalogue must outlive the pool.
    explicit LevelObjectPool(const LevelObjectPrefabData& levelObjectData) : _levelObjectData(&levelObjectData) {}

    // An active copy of the kind's template under parent; null (logged) when the kind has
    // no row or its template cannot be built.
    LevelObject* GetObject(ObjectType type, engine::Transform* parent);
    // An empty key means the object's own kind. A key without a pool is ignored: the
    // object stays where it is.
    void ReturnPool(LevelObject* obj, const std::string& key = "");

    // The pool of that key, or null.
    const ObjectPool<LevelObject>* FindPool(const std::string& key) const;
    LevelObject* lastObject() const { return _levelObject.get(); }

private:
    std::map<std::string, std::unique_ptr<ObjectPool<LevelObject>>> _objectPools;
    const LevelObjectPrefabData* _levelObjectData;
    engine::Ref<LevelObject> _levelObject;
};
