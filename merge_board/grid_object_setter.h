#pragma once
// The catalogue's remote overlay (GRID_OBJECT_DATAS): when the setter wakes, overlay entry i
// becomes catalogue row i's record (rows beyond the overlay keep the asset's). It also gives
// every placed object its own copy of its row's record.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/json_record.h"
#include "merge_board/grid_object_serializable.h"

class DragNDropObjectController;
class GridObjectDataListSo;

struct GridObjectSerialList {
    std::vector<GridObjectSerializable> GridObjectSerializables;
};
JSON_RECORD(GridObjectSerialList, GridObjectSerializables)

class GridObjectSetter : public engine::Component {
public:
    // Scene set-up: the catalogue (before the setter wakes).
    void SetGridObjectDataList(std::shared_ptr<GridObjectDataListSo> list) { m_gridObjectDataList = std::move(list); }
    GridObjectDataListSo* gridObjectDataList() const { return m_gridObjectDataList.get(); }

    // Parses the overlay and applies it to the catalogue's rows.
    void LoadOverlay();
    // The first overlay record of that level and kind, or none.
    const GridObjectSerializable* GetSerializable(int level, GridObjectType type) const;
    // The sprite of the catalogue row of that level and kind; empty without one.
    std::string GetSpriteOfGridObject(int level, GridObjectType type) const;
    // Gives the object a copy of its row's record; without a row of that kind and level,
    // the row of the nearest level (of any kind) with an error line.
    void SetPlayer(DragNDropObjectController* obj, int level, GridObjectType type) const;

protected:
    void Awake() override { LoadOverlay(); }

private:
    std::shared_ptr<GridObjectDataListSo> m_gridObjectDataList;
    std::vector<GridObjectSerializable> _gridObjectSerializables;
};
