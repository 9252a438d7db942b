/*
 * Hands out level objects by kind, building a kind's pool on its first request and finding it
 * again by the kind's name, so a return takes effect only under a key that an earlier request has
 * set up.
 */
#include "level_play/level_object_pool.h"

#include "engine/log.h"
#include "engine/transform.h"

LevelObject* LevelObjectPool::GetObject(ObjectType type, engine::Transform* parent) {
    const std::string key = ObjectTypeName(type);
    auto it = _objectPools.find(key);
    if (it == _objectPools.end()) {
        const std::string templateName = _levelObjectData->GetLevelObjectPrefab(type);
        if (templateName.empty()) {
            engine::Log::Error("LevelObjectPool: no catalogue row for " + key);
            return nullptr;
        }
        // The pool is stored before an object is asked of it, so a kind whose template fails keeps
        // its pool and later requests skip the catalogue.
        it = _objectPools.emplace(key, std::make_unique<ObjectPool<LevelObject>>(PoolSerializable{templateName, 0}, nullptr)).first;
    }
    LevelObject* obj = it->second->GetObject();
    if (!obj) return nullptr;
    obj->transform().SetParent(parent, false);
    _levelObject = engine::Ref<LevelObject>(obj);
    return obj;
}

void LevelObjectPool::ReturnPool(LevelObject* obj, const std::string& key) {
    if (!obj) return;
    // A given key wins over the object's own kind.
    const std::string poolKey = key.empty() ? ObjectTypeName(obj->GetObjectType()) : key;
    auto it = _objectPools.find(poolKey);
    if (it != _objectPools.end()) it->second->AddObjectToPoolFromOutside(obj);
}

const ObjectPool<LevelObject>* LevelObjectPool::FindPool(const std::string& key) const {
    auto it = _objectPools.find(key);
    return it == _objectPools.end() ? nullptr : it->second.get();
}
