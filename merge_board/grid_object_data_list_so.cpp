/*
 * Builds the shipped catalogue row by row and answers lookups by kind and level with a linear
 * search. Highest levels are kept in an array beside the rows, filled by one pass over them and
 * dropped whenever rows are handed out for editing.
 */
#include "merge_board/grid_object_data_list_so.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/log.h"

namespace BoardCatalogue {

int MaxLevel(GridObjectType type) {
    switch (type) {
        case GridObjectType::Hook: return MaxHookLevel;
        case GridObjectType::Chest: return MaxChestLevel;
        case GridObjectType::Cash: return MaxCashLevel;
        case GridObjectType::BubbleOffer: return BubbleOfferLevel;
    }
    // Reached by values outside the enumeration; a loop from level 1 then makes no rows.
    return 0;
}

std::string TemplateName(GridObjectType type, int level) {
    return "GridObject_" + ToString(type) + "_" + std::to_string(level);
}

std::string SpriteName(GridObjectType type, int level) {
    std::string kind = ToString(type);
    // std::tolower needs a non-negative value, hence the unsigned char parameter.
    std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return "grid_" + kind + "_" + std::to_string(level);
}

GridObjectSerializable DefaultRecord(GridObjectType type, int level) {
    GridObjectSerializable record;
    record.objectType = type;
    record.gridObjectLevel = level;
    if (type == GridObjectType::Hook) {
        // The shift runs in 64 bits and needs level 1 or more: level 1 gives 10, level 3 gives 40,
        // level 20 gives 5242880.
        record.gridObjectHealth = uint64_t{10} << (level - 1);
        record.hitCount = 4;
    } else if (type == GridObjectType::Chest) {
        // The prizes a chest gives.
        record.hitCount = level + 1;
    }
    return record;
}

}  // namespace BoardCatalogue

std::shared_ptr<GridObjectDataListSo> GridObjectDataListSo::CreateDefault() {
    auto list = std::make_shared<GridObjectDataListSo>();
    // The kind order fixes the row indexes that the overlay is matched against: hooks take 0 to
    // 19, chests 20 to 22, cash 23 to 27, the bubble offer 28.
    for (GridObjectType type :
         {GridObjectType::Hook, GridObjectType::Chest, GridObjectType::Cash, GridObjectType::BubbleOffer}) {
        for (int level = 1; level <= BoardCatalogue::MaxLevel(type); ++level) {
            list->EditRows().push_back({BoardCatalogue::DefaultRecord(type, level),
                                             BoardCatalogue::TemplateName(type, level),
                                             BoardCatalogue::SpriteName(type, level)});
        }
    }
    return list;
}

std::string GridObjectDataListSo::GetDragNDropObjectController(GridObjectType type, int level) const {
    if (const GridObjectData* row = GetGridObjectLevel(type, level)) return row->GridObject;
    engine::Log::Error("GridObjectDataListSo: no " + ToString(type) + " of level " + std::to_string(level));
    return {};
}

[[gnu::hot]] int GridObjectDataListSo::GetMaxLevelObject(GridObjectType type) const {
    const auto kind = static_cast<unsigned>(type);
    // As unsigned, a negative kind becomes huge and fails this check too, so it is counted from
    // the rows.
    if (kind < KeptKinds && _topsKept) return _tops[kind];
    std::array<int, KeptKinds> tops{};
    int max = 0;
    for (const auto& row : _gridObjectDatas) {
        const GridObjectSerializable& record = row.gridObjectSerializable;
        if (record.objectType == type) max = std::max(max, record.gridObjectLevel);
        if (const auto k = static_cast<unsigned>(record.objectType); k < KeptKinds)
            tops[k] = std::max(tops[k], record.gridObjectLevel);
    }
    _tops = tops;
    _topsKept = true;
    return max;
}

const GridObjectData* GridObjectDataListSo::GetGridObjectLevel(GridObjectType type, int level) const {
    for (const auto& row : _gridObjectDatas)
        if (row.gridObjectSerializable.objectType == type && row.gridObjectSerializable.gridObjectLevel == level)
            return &row;
    return nullptr;
}

GridObjectData* GridObjectDataListSo::GetGridObjectLevel(GridObjectType type, int level) {
    _topsKept = false;
    // std::as_const selects the const overload; without it this method would call itself forever.
    return const_cast<GridObjectData*>(std::as_const(*this).GetGridObjectLevel(type, level));
}
