#pragma once
// The two remote tables that shape the board beyond its plain cells. Columns are remote
// columns: remote column c is array column 4 - c.
//
// BUYABLE_GRIDS_DATA: row parts the player buys (gold or rewarded ads) before using them.
//   {"buyableGridsList":[{"startGridX":0,"startGridZ":2,"length":3,"adCost":1,"moneyCost":100}]}
// covers remote columns startGridX .. startGridX + length of row startGridZ.
// LOCKED_GRIDS_DATA: cells that start with a locked object, freed by merging its twin in.
#include <vector>

#include "engine/json_record.h"

struct BuyableGrid {
    int startGridX = 0;
    int startGridZ = 0;
    // Further columns covered: 4 is a full row, 0 a single cell.
    int length = 0;
    // Rewarded ads that buy it; 0 = not with ads.
    int adCost = 0;
    // Gold price; 0 = not with gold.
    int moneyCost = 0;

    // Whether the entry covers array cell (x, z).
    bool Covers(int x, int z) const {
        const int remote = 4 - x;
        return startGridZ == z && remote - startGridX >= 0 && remote - startGridX <= length;
    }
};
JSON_RECORD(BuyableGrid, startGridX, startGridZ, length, adCost, moneyCost)

struct BuyableGrids {
    std::vector<BuyableGrid> buyableGridsList;
};
JSON_RECORD(BuyableGrids, buyableGridsList)

struct LockedGrid {
    int gridX = 0;
    int gridZ = 0;
    // A GridObjectType value.
    int objectType = 0;
    int objectLevel = 1;

    bool Matches(int x, int z) const { return 4 - gridX == x && gridZ == z; }
};
JSON_RECORD(LockedGrid, gridX, gridZ, objectType, objectLevel)

struct LockedGrids {
    std::vector<LockedGrid> lockedGridsList;
};
JSON_RECORD(LockedGrids, lockedGridsList)
