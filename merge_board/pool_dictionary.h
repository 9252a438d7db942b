#pragma once
// The pools of board objects, one per kind and level ("Hook_3"), and the pools of display
// models inside bubble offers ("BubbleHook_3 ", with one trailing blank). A pool is made on
// the first request of its key from the catalogue's template of that kind and level.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "merge_board/grid_object_type.h"
#include "merge_board/object_pool.h"

class DragNDropObjectController;
class GridObjectDataListSo;

class PoolDictionary {
public:
    explicit PoolDictionary(std::shared_ptr<GridObjectDataListSo> list);
    ~PoolDictionary();

    static std::string Key(GridObjectType type, int level, bool isBubble);

    // A copy from the pool of that key; none when the catalogue has no such row.
    DragNDropObjectController* GetObject(GridObjectType type, int level, bool isBubble);
    // Builds ahead up to count of the new board copies of that kind and level the next
    // requests will take (ObjectPool::Prepare).
    void Prepare(GridObjectType type, int level, int count);
    // Gives obj back to the pool of key (empty: its own kind and level); without such a pool
    // the object stays where it is.
    void ReturnPool(DragNDropObjectController* obj, const std::string& key);
    // The catalogue template name of that kind and level.
    std::string GetDragNDropObjectController(GridObjectType type, int level) const;

    // The pool of a key, or none.
    ObjectPool<DragNDropObjectController>* FindPool(const std::string& key) const;

private:
    // The pool of that key, made on first use; none when the catalogue has no such row.
    ObjectPool<DragNDropObjectController>* PoolOf(GridObjectType type, int level, bool isBubble);

    std::map<std::string, std::unique_ptr<ObjectPool<DragNDropObjectController>>> _objectPools;
    // The same pools by kind, level and bubble: a level start asks for dozens of copies, and
    // writing each one's key costs more than handing it out. A few dozen kinds at most, so a
    // flat list read in one sweep beats a tree's scattered nodes.
    struct Kind {
        GridObjectType type;
        int level;
        bool isBubble;
        ObjectPool<DragNDropObjectController>* pool;
    };
    ObjectPool<DragNDropObjectController>* KnownPool(GridObjectType type, int level, bool isBubble) const;
    std::vector<Kind> _byKind;
    std::shared_ptr<GridObjectDataListSo> _gridObjectDataList;
};
