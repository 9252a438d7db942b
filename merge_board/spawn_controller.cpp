/*
 * Serves objects out of a lazily built PoolDictionary: one path places them in a cell with their
 * set-up and sale factor, the other hands out display models. SpawnGridObject wraps the placing
 * path, saving the highest level before it and checking the tutorial after it. Awake must run
 * before a spawn for the configured sale factor to reach the object.
 */
#include "merge_board/spawn_controller.h"

#include <algorithm>

#include "engine/transform.h"
#include "foundation/remote_config_utility.h"
#include "foundation/vesk_pref_adapter.h"
#include "merge_board/drag_n_drop_object_controller.h"
#include "merge_board/drag_object_utilities.h"
#include "merge_board/grid.h"
#include "merge_board/grid_manager.h"
#include "merge_board/grid_object_data_list_so.h"
#include "merge_board/grid_object_setter.h"
#include "merge_board/grid_utilities.h"
#include "merge_board/pool_dictionary.h"

SpawnController::SpawnController() = default;
SpawnController::~SpawnController() = default;

void SpawnController::SetGridObjectDataList(std::shared_ptr<GridObjectDataListSo> list) {
    m_gridObjectDataList = std::move(list);
    // The pools were built from the former list; dropping them makes the next pools() call build
    // new ones from this list.
    _objectPool.reset();
}

void SpawnController::SetGridObjectSetter(GridObjectSetter* setter) { m_gridObjectSetter = setter; }

void SpawnController::Awake() {
    _sellIncomeMultiplier =
        RemoteConfigUtility::GetInstance().GetRemoteWithKey(RemoteKey::SELL_INCOME_MULTIPLIER, 0.2f, true);
}

PoolDictionary& SpawnController::pools() {
    if (!_objectPool) _objectPool = std::make_unique<PoolDictionary>(m_gridObjectDataList);
    return *_objectPool;
}

engine::Routine SpawnController::SpawnGridObject(GridObjectType type, int level, GridUtilities* cell) {
    Grid* grid = cell ? cell->GetParentGrid() : nullptr;
    // A locked cell, or none, leaves the stored record alone, yet the object is still spawned
    // below.
    if (grid && !grid->IsLock()) {
        // 0 means the stored level was not read yet; later spawns compare with the copy in memory.
        // With 4 stored, a spawn at level 3 writes 4 again and one at level 6 writes 6.
        if (_maxLevel == 0) _maxLevel = GetMaxHookLevel();
        _maxLevel = std::max(_maxLevel, level);
        VeskPrefAdapter::SetInt(MaxLevelPrefKey, _maxLevel);
        VeskPrefAdapter::Save();
    }
    SpawnGridObjectExternal(type, level, cell);
    // Only type, the routine's own copy, is used after this wait, so the cell may be gone by then.
    co_await engine::EndOfFrame{};
    if (auto* board = GridManager::Instance()) board->CheckMergeTutorial(type);
}

DragNDropObjectController* SpawnController::SpawnGridObjectExternal(GridObjectType type, int level,
                                                                    GridUtilities* cell) {
    DragNDropObjectController* obj = pools().GetObject(type, level, false);
    if (!obj) return nullptr;
    // Cleared before the snap below: a board cell would otherwise take a cell left over from
    // earlier use as the former one and tell it that its offer was placed.
    obj->SetCurrentGridUtilities(nullptr);
    if (engine::Transform* parent = cell ? cell->GetTransform() : nullptr) {
        obj->transform().SetParent(parent, false);
        obj->transform().SetLocalPosition(glm::vec3(0.f));
    }
    if (m_gridObjectSetter) m_gridObjectSetter->SetPlayer(obj, level, type);
    if (cell) cell->OnGridSnapped(obj->GetDragObjectUtilities());
    obj->Init();
    obj->SetSellIncomeMultiplier(_sellIncomeMultiplier);
    // Set on every spawn, so a reused object keeps no older scale; a chest is mirrored in z.
    obj->transform().SetLocalScale(type == GridObjectType::Chest ? _chestScale : glm::vec3(1.f));
    return obj;
}

DragNDropObjectController* SpawnController::GetFromPool(GridObjectType type, int level, engine::Transform* spawnParent,
                                                        bool isBubble) {
    // Display models always come from the bubble pools.
    DragNDropObjectController* obj = pools().GetObject(type, level, true);
    if (!obj) return nullptr;
    if (spawnParent) {
        obj->transform().SetParent(spawnParent, false);
        obj->transform().SetLocalPosition(glm::vec3(0.f));
    }
    // isBubble does not choose the pool; it only leaves out Init.
    if (!isBubble) obj->Init();
    return obj;
}

void SpawnController::ReturnPool(DragNDropObjectController* obj, const std::string& key) { pools().ReturnPool(obj, key); }

int SpawnController::GetMaxHookLevel() { return MaxHookLevel::Read(); }

int SpawnController::GetMaxLevelObjectType(GridObjectType type) const {
    return m_gridObjectDataList ? m_gridObjectDataList->GetMaxLevelObject(type) : 0;
}

std::string SpawnController::GetDragNDropObjectController(GridObjectType type, int level) const {
    return m_gridObjectDataList ? m_gridObjectDataList->GetDragNDropObjectController(type, level) : std::string();
}
