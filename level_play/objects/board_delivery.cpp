/*
 * Links lane objects to the merge board by reserving a cell for them and noting in the level
 * session which ones were collected.
 */
#include "level_play/objects/board_delivery.h"

#include <string>

#include "engine/game_object.h"
#include "level_play/level_manager.h"
#include "level_play/level_session_utility.h"
#include "level_play/objects/level_object.h"
#include "merge_board/grid.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"

namespace board_delivery {

Grid* ClaimFreeCell() {
    auto* board = GridManager::Instance();
    GridController* cells = board ? board->gridController() : nullptr;
    if (!cells || !cells->IsAnyGridAvailable()) return nullptr;
    Grid* cell = cells->GetAvailableGrid();
    // Marked at once, so a second claim made before the first object arrives can't get the same
    // cell.
    cell->SetFull();
    return cell;
}

// The key is name, underscore, counter: "Chest" with counter 4 gives "Chest_4". Without a level
// manager nothing is recorded.
void RecordCollected(LevelObject& object) {
    if (auto* levels = LevelManager::Instance())
        levels->GetLevelSessionUtility().AddObject(object.gameObject().name() + "_" +
                                                   std::to_string(object.GetCounter()));
}

}  // namespace board_delivery
