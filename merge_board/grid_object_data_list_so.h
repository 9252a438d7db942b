#pragma once
// The catalogue of board objects: one row per kind and level that can be spawned, with
// the row's record (power, hit count), the object template and the sprite used by buttons,
// offers and notifications. The rows of one kind cover levels 1 up to its highest level.
//
//   const GridObjectData* row = catalogue.GetGridObjectLevel(GridObjectType::Hook, 3);
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "merge_board/grid_object_serializable.h"
#include "merge_board/grid_object_type.h"

struct GridObjectData {
    GridObjectSerializable gridObjectSerializable;
    // Name of the registered object template.
    std::string GridObject;
    // Sprite id of that kind and level.
    std::string GridObjectSprite;
};

class GridObjectDataListSo {
public:
    // The catalogue the game ships with (see BoardCatalogue for the levels per kind).
    static std::shared_ptr<GridObjectDataListSo> CreateDefault();

    // The template name of the first row of that kind and level; empty, with an error
    // line, when there is none.
    std::string GetDragNDropObjectController(GridObjectType type, int level) const;
    // The highest level among the rows of that kind; 0 without any. Kept per kind until the
    // rows are edited: every snap into a cell asks it.
    int GetMaxLevelObject(GridObjectType type) const;
    // The first row of that kind and level, or none. The row given for editing counts as an
    // edit of the rows, made at once.
    const GridObjectData* GetGridObjectLevel(GridObjectType type, int level) const;
    GridObjectData* GetGridObjectLevel(GridObjectType type, int level);

    const std::vector<GridObjectData>& gridObjectDatas() const { return _gridObjectDatas; }
    // The rows for an edit made at once; a reference kept for later is not watched.
    std::vector<GridObjectData>& EditRows() {
        _topsKept = false;
        return _gridObjectDatas;
    }

private:
    static constexpr int KeptKinds = 4;
    std::vector<GridObjectData> _gridObjectDatas;
    mutable std::array<int, KeptKinds> _tops{};
    mutable bool _topsKept = false;
};

// The shipped catalogue's shape, shared with the templates that build its objects.
namespace BoardCatalogue {
inline constexpr int MaxHookLevel = 20;
inline constexpr int MaxChestLevel = 3;
inline constexpr int MaxCashLevel = 5;
// The bubble offer is always level 1; it is never saved with the board.
inline constexpr int BubbleOfferLevel = 1;
int MaxLevel(GridObjectType type);
// "GridObject_Hook_3" and the like.
std::string TemplateName(GridObjectType type, int level);
// "grid_hook_3" and the like.
std::string SpriteName(GridObjectType type, int level);
// The record a row of the shipped catalogue carries before the remote overlay: hooks
// double their power per level.
GridObjectSerializable DefaultRecord(GridObjectType type, int level);
}  // namespace BoardCatalogue
