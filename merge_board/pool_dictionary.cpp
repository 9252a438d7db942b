#include "merge_board/pool_dictionary.h"

#include "merge_board/drag_n_drop_object_controller.h"
#include "merge_board/grid_object_data_list_so.h"

PoolDictionary::PoolDictionary(std::shared_ptr<GridObjectDataListSo> list) : _gridObjectDataList(std::move(list)) {}

PoolDictionary::~PoolDictionary() = default;

std::string PoolDictionary::Key(GridObjectType type, int level, bool isBubble) {
    std::string key = ToString(type) + "_" + std::to_string(level);
    return isBubble ? "Bubble" + key + " " : key;
}

ObjectPool<DragNDropObjectController>* PoolDictionary::PoolOf(GridObjectType type, int level, bool isBubble) {
    const std::string key = Key(type, level, isBubble);
    auto it = _objectPools.find(key);
    if (it == _objectPools.end()) {
        std::string templateName = GetDragNDropObjectController(type, level);
        if (templateName.empty()) return nullptr;
        it = _objectPools
                 .emplace(key, std::make_unique<ObjectPool<DragNDropObjectController>>(
                                   PoolSerializable{std::move(templateName), 0}, nullptr))
                 .first;
    }
    return it->second.get();
}

DragNDropObjectController* PoolDictionary::GetObject(GridObjectType type, int level, bool isBubble) {
    auto* pool = PoolOf(type, level, isBubble);
    return pool ? pool->GetObject() : nullptr;
}

void PoolDictionary::Prepare(GridObjectType type, int level, int count) {
    if (auto* pool = PoolOf(type, level, false)) pool->Prepare(count);
}

void PoolDictionary::ReturnPool(DragNDropObjectController* obj, const std::string& key) {
    if (!obj) return;
    std::string poolKey = key;
    if (poolKey.empty()) {
        const GridObjectSerializable* record = obj->GetSerializable();
        poolKey = Key(record ? record->objectType : GridObjectType::Hook, obj->GetLevel(), false);
    }
    if (auto* pool = FindPool(poolKey)) pool->AddObjectToPoolFromOutside(obj);
}

std::string PoolDictionary::GetDragNDropObjectController(GridObjectType type, int level) const {
    return _gridObjectDataList ? _gridObjectDataList->GetDragNDropObjectController(type, level) : std::string();
}

ObjectPool<DragNDropObjectController>* PoolDictionary::FindPool(const std::string& key) const {
    auto it = _objectPools.find(key);
    return it == _objectPools.end() ? nullptr : it->second.get();
}
