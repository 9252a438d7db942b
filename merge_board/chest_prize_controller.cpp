/*
 * Rolls chest prizes and puts them on the board. Roll finds the table row for the chest's level,
 * chooses cash or a hook and limits the level to what the board's Context allows; Give then spawns
 * the prize and reports it. A level of 0 stands for no prize all the way through. LoadPrizeTable
 * has to run before the rolls, as without rows each roll comes back empty.
 */
#include "merge_board/chest_prize_controller.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/log.h"
#include "foundation/data_manager.h"
#include "foundation/extensions/random_extensions.h"
#include "foundation/sdk/params.h"
#include "foundation/vesk_event.h"
#include "merge_board/grid_data_store.h"
#include "merge_board/grid_manager.h"
#include "merge_board/incremental/incremental_manager.h"
#include "merge_board/spawn_controller.h"

namespace {

// The level of levels nearest to wanted, the lower on a tie; 0 for none.
int Nearest(const std::vector<int>& levels, int wanted) {
    // 0 means nothing found yet, which is why levels below 1 are skipped. For levels 3 and 1 with
    // 2 wanted, both are 1 away and the result is 1, whatever their order.
    int best = 0;
    for (int level : levels) {
        if (level < 1) continue;
        const int d = std::abs(level - wanted), bestD = std::abs(best - wanted);
        if (best == 0 || d < bestD || (d == bestD && level < best)) best = level;
    }
    return best;
}

}  // namespace

void ChestPrizeController::LoadPrizeTable() {
    _chestPrizeDataList = DataManager::InitSerializable<ChestPrizeDataList>(RemoteKey::CHEST_REWARD_PROBABILITY);
    // A newly loaded table reports its own gaps again.
    _missingLevels.clear();
}

// An exact row wins at once; otherwise the nearest one serves, the lower on a tie. The pointer
// leads into the loaded table, so it must not be kept across LoadPrizeTable.
const ChestPrizeData* ChestPrizeController::FindRow(int chestLevel) {
    const ChestPrizeData* nearest = nullptr;
    for (const auto& row : _chestPrizeDataList.chestPrizeDataList) {
        if (row.chestLevel == chestLevel) return &row;
        if (!nearest) {
            nearest = &row;
            continue;
        }
        // Widened to long long so that the difference of two extreme ints cannot overflow.
        const long long d = std::llabs(static_cast<long long>(row.chestLevel) - chestLevel);
        const long long bestD = std::llabs(static_cast<long long>(nearest->chestLevel) - chestLevel);
        if (d < bestD || (d == bestD && row.chestLevel < nearest->chestLevel)) nearest = &row;
    }
    // insert reports true only for a new level, so each missing level is logged once per load, not
    // at every tap.
    if (_missingLevels.insert(chestLevel).second) {
        const std::string level = std::to_string(chestLevel);
        if (nearest)
            engine::Log::Error("ChestPrizeController: no CHEST_REWARD_PROBABILITY row for chest level " + level +
                               "; the row of level " + std::to_string(nearest->chestLevel) + " is used");
        else
            engine::Log::Error("ChestPrizeController: CHEST_REWARD_PROBABILITY has no rows; a chest of level " + level +
                               " gives nothing");
    }
    return nearest;
}

// Draws nothing itself: the same rolls, context and table give the same prize. The rolls are on
// the table's percent scale, so with cashProbability 30 an r1 of 29.9 gives cash and 30 gives a
// hook.
std::optional<ChestPrizeController::Prize> ChestPrizeController::Roll(int chestLevel, float r1, float r2,
                                                                      const Context& context) {
    const ChestPrizeData* row = FindRow(chestLevel);
    if (!row) return std::nullopt;
    Prize prize;
    // The level of the row used, which the event reports too: a level 7 chest served by row 5
    // counts as 5.
    prize.chestLevel = row->chestLevel;
    if (r1 < row->cashProbability) {
        prize.type = GridObjectType::Cash;
        // A cash level the catalogue or the money table lacks would be nothing or worth nothing.
        prize.level = row->chestLevel < 1 ? 0 : Nearest(context.cashLevels, row->chestLevel);
        return prize;
    }
    const bool up = r2 < row->upperLevelProbability;
    const long long wanted = static_cast<long long>(context.boughtLevel) + row->hookLevel + (up ? 1 : 0);
    // Only an upper roll may reach maxHookLevel; others stop one below. With bought level 5,
    // hookLevel 1 and a maximum of 6, the upper roll wants 7 and gets 6, the other wants 6 and
    // gets 5.
    long long level = std::min(wanted, static_cast<long long>(up ? context.maxHookLevel : context.maxHookLevel - 1));
    // A top level of 0 sets no limit here.
    if (context.topHookLevel > 0) level = std::min(level, static_cast<long long>(context.topHookLevel));
    prize.type = GridObjectType::Hook;
    prize.level = static_cast<int>(std::max(level, 0LL));
    return prize;
}

std::optional<ChestPrizeController::Prize> ChestPrizeController::Roll(int chestLevel) {
    const float r1 = RandomExtensions::Range(0.f, 100.f);
    const float r2 = RandomExtensions::Range(0.f, 100.f);
    return Roll(chestLevel, r1, r2, BoardContext());
}

ChestPrizeController::Context ChestPrizeController::BoardContext() {
    Context context;
    context.maxHookLevel = SpawnController::GetMaxHookLevel();
    if (auto* incremental = IncrementalManager::Instance())
        context.boughtLevel = incremental->GetSavedLevel(DataType::BuyHarpoon).level;
    if (auto* board = GridManager::Instance()) {
        context.topHookLevel = board->GetMaxLevelObjectType(GridObjectType::Hook);
        const GridDataStore* store = board->dataStore();
        // Only cash levels with a money row are listed. With no store the list stays empty, and a
        // cash roll then ends at level 0.
        for (int level = 1; level <= board->GetMaxLevelObjectType(GridObjectType::Cash); ++level)
            if (store && store->HasCashMoneyRow(level)) context.cashLevels.push_back(level);
    }
    return context;
}

bool ChestPrizeController::Give(const Prize& prize, Grid* grid) {
    if (prize.level <= 0) return false;
    // The event is sent only once the object is really on the board, so a failed spawn is not
    // counted as an opening.
    if (!SpawnPrize(prize.type, prize.level, grid)) return false;
    SendEvent(prize.type, prize.level, prize.chestLevel);
    return true;
}

bool ChestPrizeController::GivePrize(int gridObjectLevel, Grid* grid) {
    const auto prize = Roll(gridObjectLevel);
    return prize && Give(*prize, grid);
}

void ChestPrizeController::SendEvent(GridObjectType type, int prizeLevel, int chestLevel) {
    Params p = Params::New();
    p.Set("ChestLevel", chestLevel).Set("PrizeLevel", prizeLevel).Set("PrizeType", ToString(type));
    VeskEvent::Event("on_chest_open", &p);
}

// A null grid leaves the choice of cell to the board.
bool ChestPrizeController::SpawnPrize(GridObjectType type, int level, Grid* grid) {
    auto* board = GridManager::Instance();
    return board && board->SpawnGridObject(type, level, grid) != nullptr;
}
