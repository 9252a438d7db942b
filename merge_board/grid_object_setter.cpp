/*
 * Reads the remote records, writes them over the catalogue rows by position, and then serves
 * sprites and records from those rows. The overlay has to be applied before objects are given
 * their records, as SetPlayer hands over whatever the row holds at that moment.
 */
#include "merge_board/grid_object_setter.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/log.h"
#include "foundation/data_manager.h"
#include "merge_board/drag_n_drop_object_controller.h"
#include "merge_board/grid_object_data_list_so.h"

void GridObjectSetter::LoadOverlay() {
    _gridObjectSerializables =
        DataManager::InitSerializable<GridObjectSerialList>(RemoteKey::GRID_OBJECT_DATAS).GridObjectSerializables;
    if (!m_gridObjectDataList) return;
    // EditRows also drops the kept top levels, which the overlay can change. The template and
    // sprite names of a row stay as they were.
    auto& rows = m_gridObjectDataList->EditRows();
    for (size_t i = 0; i < _gridObjectSerializables.size() && i < rows.size(); ++i)
        rows[i].gridObjectSerializable = _gridObjectSerializables[i];
}

const GridObjectSerializable* GridObjectSetter::GetSerializable(int level, GridObjectType type) const {
    // The pointer returned leads into the overlay vector, so the next LoadOverlay invalidates it.
    for (const auto& record : _gridObjectSerializables)
        if (record.gridObjectLevel == level && record.objectType == type) return &record;
    return nullptr;
}

std::string GridObjectSetter::GetSpriteOfGridObject(int level, GridObjectType type) const {
    const GridObjectData* row =
        m_gridObjectDataList ? std::as_const(*m_gridObjectDataList).GetGridObjectLevel(type, level) : nullptr;
    return row ? row->GridObjectSprite : std::string();
}

void GridObjectSetter::SetPlayer(DragNDropObjectController* obj, int level, GridObjectType type) const {
    if (!obj || !m_gridObjectDataList) return;
    // The const overload leaves the kept top levels in place; the editing one would drop them on
    // each call.
    const GridObjectData* row = std::as_const(*m_gridObjectDataList).GetGridObjectLevel(type, level);
    if (!row) {
        // The last of equally near rows wins.
        for (const auto& candidate : m_gridObjectDataList->gridObjectDatas()) {
            // In the shipped catalogue, a hook of level 25 falls back to the level 20 hook, at
            // distance 5.
            const int distance = std::abs(candidate.gridObjectSerializable.gridObjectLevel - level);
            if (!row || distance <= std::abs(row->gridObjectSerializable.gridObjectLevel - level)) row = &candidate;
        }
        engine::Log::Error("GridObjectSetter: SetPlayer: data is null, level: " + std::to_string(level) +
                           ", new data created");
        if (!row) return;
    }
    obj->SetSerializable(row->gridObjectSerializable);
}
