/*
 * Finds a tier's row by linear search; the first of duplicates wins.
 */
#include "merge_board/shop/tier_data.h"

const TierData* TierDataList::Find(TierType tier) const {
    for (const auto& row : tierDataList)
        if (row.tier == tier) return &row;
    return nullptr;
}
