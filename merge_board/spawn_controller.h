#pragma once
// Takes board objects from their pools and places them in cells, keeps the player's
// highest hook level ("user_max_level": the highest level ever spawned into an unlocked
// cell) and hands every spawned object the sale factor (SELL_INCOME_MULTIPLIER).
//
//   int best = SpawnController::GetMaxHookLevel();
#include <memory>
#include <string>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/routine.h"
#include "foundation/max_hook_level.h"
#include "merge_board/grid_object_type.h"

namespace engine {
class Transform;
}
class DragNDropObjectController;
class GridObjectDataListSo;
class GridObjectSetter;
class GridUtilities;
class PoolDictionary;

class SpawnController : public engine::Component {
public:
    static constexpr const char* MaxLevelPrefKey = MaxHookLevel::PrefKey;

    SpawnController();
    ~SpawnController() override;

    // Scene set-up, before the first spawn.
    void SetGridObjectDataList(std::shared_ptr<GridObjectDataListSo> list);
    void SetGridObjectSetter(GridObjectSetter* setter);

    // The spawn routine: raises "user_max_level" for an unlocked cell, places the object
    // (synchronously, inside the start call), then at the end of the frame asks the board
    // manager for its merge tutorial.
    engine::Routine SpawnGridObject(GridObjectType type, int level, GridUtilities* cell);
    // Takes an object from its pool and places it in the cell; none without a template.
    DragNDropObjectController* SpawnGridObjectExternal(GridObjectType type, int level, GridUtilities* cell);
    // A display model for a bubble offer, from the bubble pool of that kind and level.
    DragNDropObjectController* GetFromPool(GridObjectType type, int level, engine::Transform* spawnParent, bool isBubble);
    // Back to the pool of key (empty: the object's own kind and level).
    void ReturnPool(DragNDropObjectController* obj, const std::string& key);

    // The stored highest hook level; 1 before any hook was spawned.
    static int GetMaxHookLevel();
    int GetMaxLevelObjectType(GridObjectType type) const;
    std::string GetDragNDropObjectController(GridObjectType type, int level) const;
    GridObjectDataListSo* GetGridObjectDataListSo() const { return m_gridObjectDataList.get(); }
    PoolDictionary& pools();
    float sellIncomeMultiplier() const { return _sellIncomeMultiplier; }

protected:
    void Awake() override;

private:
    std::shared_ptr<GridObjectDataListSo> m_gridObjectDataList;
    engine::Ref<GridObjectSetter> m_gridObjectSetter;
    int _maxLevel = 0;
    float _sellIncomeMultiplier = 0.2f;
    glm::vec3 _chestScale{1.f, 1.f, -1.f};
    std::unique_ptr<PoolDictionary> _objectPool;
};
