#pragma once
// Partial: only what the analytics facade needs so far; the full class comes later.
//
// One shop cell's state: the object it offers and the tier the offer was drawn from. A
// new cell offers a level-0 hook of tier None until it is given an offer.
#include "merge_board/grid_object_type.h"
#include "merge_board/shop/tier_type.h"

// The offered object.
struct ObjectDefinition {
    GridObjectType gridObjectType = GridObjectType::Hook;
    int objectLevel = 0;
};

class ShopGridSerializable {
public:
    void UpdateObject(TierType tier, ObjectDefinition object);

    GridObjectType GetGridObjectType() const { return _object.gridObjectType; }
    int GetObjectLevel() const { return _object.objectLevel; }
    TierType GetTier() const { return _tier; }

private:
    TierType _tier = TierType::None;
    ObjectDefinition _object;
};
