#pragma once
// Rolls a board chest's prize from CHEST_REWARD_PROBABILITY (one row per chest level): cash
// of the chest's level, or a hook a few levels above the bought hook level that never goes
// past the best hook the player has had on the board. One per board, loaded at its set-up.
//
//   auto prize = board->chestPrizeController()->Roll(chestLevel);
//   if (prize) board->chestPrizeController()->Give(*prize, cell);
//
// A chest level the table lacks takes the row of the nearest level (one log line per level);
// an empty table gives nothing. A prize the catalogue cannot build is brought within it.
#include <optional>
#include <set>
#include <vector>

#include "engine/json_record.h"
#include "merge_board/grid_object_type.h"

class Grid;

struct ChestPrizeData {
    int chestLevel = 0;
    // Percent, 0 to 100.
    float cashProbability = 0.f;
    // Percent: a hook prize one level higher.
    float upperLevelProbability = 0.f;
    // Levels above the bought hook level.
    int hookLevel = 0;
};
JSON_RECORD(ChestPrizeData, chestLevel, cashProbability, upperLevelProbability, hookLevel)

struct ChestPrizeDataList {
    std::vector<ChestPrizeData> chestPrizeDataList;
};
JSON_RECORD(ChestPrizeDataList, chestPrizeDataList)

class ChestPrizeController {
public:
    static constexpr const char* DefaultJson = "CHEST_REWARD_PROBABILITY";

    struct Prize {
        GridObjectType type = GridObjectType::Hook;
        // 0 or less: nothing to give.
        int level = 0;
        int chestLevel = 0;
    };
    // What the roll reads besides the table.
    struct Context {
        // The saved BuyHarpoon level.
        int boughtLevel = 1;
        // The highest hook level ever on the board.
        int maxHookLevel = 1;
        // The catalogue's top hook level; 0 leaves it unchecked.
        int topHookLevel = 0;
        // The cash levels a prize can be: in the catalogue and in CASH_GRID_MONEY. A cash
        // prize takes the one nearest the chest's level (the lower on a tie); none: nothing.
        std::vector<int> cashLevels;
    };

    void LoadPrizeTable();
    void SetTable(ChestPrizeDataList table) { _chestPrizeDataList = std::move(table); }
    const ChestPrizeDataList& table() const { return _chestPrizeDataList; }

    // The row of that chest level, else the nearest level's (the lower on a tie); null for an
    // empty table.
    const ChestPrizeData* FindRow(int chestLevel);
    // r1, r2 in [0, 100]: cash when r1 < cashProbability, else a hook, one level up when
    // r2 < upperLevelProbability. None without a row.
    std::optional<Prize> Roll(int chestLevel, float r1, float r2, const Context& context);
    // The same with fresh random numbers and the board's own context.
    std::optional<Prize> Roll(int chestLevel);
    static Context BoardContext();

    // "on_chest_open", then the prize into grid (a random free cell when none). False when
    // nothing was placed.
    bool Give(const Prize& prize, Grid* grid);
    // Roll and Give in one, as a chest tap does.
    bool GivePrize(int gridObjectLevel, Grid* grid);
    static void SendEvent(GridObjectType type, int prizeLevel, int chestLevel);
    static bool SpawnPrize(GridObjectType type, int level, Grid* grid);

private:
    ChestPrizeDataList _chestPrizeDataList;
    std::set<int> _missingLevels;
};
