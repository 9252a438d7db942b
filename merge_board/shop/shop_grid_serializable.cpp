#include "merge_board/shop/shop_grid_serializable.h"

void ShopGridSerializable::UpdateObject(TierType tier, ObjectDefinition object) {
    _tier = tier;
    _object = object;
}
