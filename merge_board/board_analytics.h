#pragma once
// The board's analytics events, declared here so the facade in foundation/ needs none of
// the board's types.
#include "merge_board/grid_object_serializable.h"
#include "merge_board/incremental/data_type.h"
#include "merge_board/shop/shop_grid_serializable.h"

namespace VeskEvent {

// Reads the upgrade's progress and price from the scene's IncrementalManager; nothing
// is sent without one.
void IncrementalButtonClicked(DataType type);
void SendShopItemSoldEvent(const GridObjectSerializable& item);
void SendShopItemCollectedEvent(const ShopGridSerializable& cell);

}  // namespace VeskEvent
