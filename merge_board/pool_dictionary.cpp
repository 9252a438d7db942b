/*
 * Keeps one object pool per kind, level and bubble flag and routes requests and returns to it.
 * GetObject and Prepare go through PoolOf, which tries the flat list first, then the map of string
 * keys, and creates the pool if neither has it. ReturnPool only looks pools up and never creates
 * one. The map owns the pools; the list holds plain pointers to them.
 */
#include "merge_board/pool_dictionary.h"

#include "merge_board/drag_n_drop_object_controller.h"
#include "merge_board/grid_object_data_list_so.h"

PoolDictionary::PoolDictionary(std::shared_ptr<GridObjectDataListSo> list) : _gridObjectDataList(std::move(list)) {}

PoolDictionary::~PoolDictionary() = default;

// Lookups compare the whole string, so a bubble key passed to ReturnPool must carry the trailing
// blank too.
std::string PoolDictionary::Key(GridObjectType type, int level, bool isBubble) {
    std::string key = ToString(type) + "_" + std::to_string(level);
    return isBubble ? "Bubble" + key + " " : key;
}

ObjectPool<DragNDropObjectController>* PoolDictionary::KnownPool(GridObjectType type, int level, bool isBubble) const {
    for (const Kind& k : _byKind)
        if (k.type == type && k.level == level && k.isBubble == isBubble) return k.pool;
    return nullptr;
}

ObjectPool<DragNDropObjectController>* PoolDictionary::PoolOf(GridObjectType type, int level, bool isBubble) {
    if (auto* known = KnownPool(type, level, isBubble)) return known;
    const std::string key = Key(type, level, isBubble);
    auto it = _objectPools.find(key);
    if (it == _objectPools.end()) {
        std::string templateName = GetDragNDropObjectController(type, level);
        // Nothing is stored for a missing row, so a later request asks the catalogue again.
        if (templateName.empty()) return nullptr;
        it = _objectPools
                 .emplace(key, std::make_unique<ObjectPool<DragNDropObjectController>>(
                                   PoolSerializable{std::move(templateName), 0}, nullptr))
                 .first;
    }
    // Reached only when KnownPool found nothing, so a kind is listed once. The pointer stays valid
    // because the map owns the pool through a unique_ptr and its entries are not erased.
    _byKind.push_back({type, level, isBubble, it->second.get()});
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
    ObjectPool<DragNDropObjectController>* pool = nullptr;
    // An empty key always means the board pool, so a bubble's display model has to be returned
    // with its explicit key.
    if (key.empty()) {
        // Its own kind's board pool, by kind when PoolOf has listed it so.
        const GridObjectSerializable* record = obj->GetSerializable();
        // An object without a record is returned as a Hook of its level.
        const GridObjectType type = record ? record->objectType : GridObjectType::Hook;
        pool = KnownPool(type, obj->GetLevel(), false);
        if (!pool) pool = FindPool(Key(type, obj->GetLevel(), false));
    } else {
        pool = FindPool(key);
    }
    if (pool) pool->AddObjectToPoolFromOutside(obj);
}

std::string PoolDictionary::GetDragNDropObjectController(GridObjectType type, int level) const {
    return _gridObjectDataList ? _gridObjectDataList->GetDragNDropObjectController(type, level) : std::string();
}

ObjectPool<DragNDropObjectController>* PoolDictionary::FindPool(const std::string& key) const {
    auto it = _objectPools.find(key);
    return it == _objectPools.end() ? nullptr : it->second.get();
}
