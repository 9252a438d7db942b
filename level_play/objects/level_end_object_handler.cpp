/*
 * Turns a chest that has gone through the shredder into a chest on the merge board, or hands it to
 * the piggy bank when the board is full. A cell is claimed first and given back if the level's
 * goal is still open; shredder mode skips that condition. _collected closes the path after one
 * delivery until a reset.
 */
#include "level_play/objects/level_end_object_handler.h"

#include <exception>

#include "engine/log.h"
#include "foundation/game_constants.h"
#include "level_play/level_manager.h"
#include "level_play/level_objective.h"
#include "level_play/objects/board_delivery.h"
#include "level_play/objects/level_object.h"
#include "level_play/throw/collected_board_objects.h"
#include "merge_board/grid.h"

void LevelEndObjectHandler::OnPowerZero() {
    auto* levels = LevelManager::Instance();
    // LevelObject adds this chest to the objective before it calls the handler, so the milestone
    // check already counts it.
    if (!levels || !levels->GetLevelObjective().IsMileStone()) return;
    ++_milestonesPlayed;
    if (auto* particle = m_particleSystem.get()) particle->Play();
}

void LevelEndObjectHandler::OnShredderComplete() { TryMoveTreasureToGrid(); }

void LevelEndObjectHandler::TryMoveTreasureToGrid() {
    try {
        LevelObject* object = _levelObject.get();
        if (!object || _collected) return;
        if (Grid* cell = board_delivery::ClaimFreeCell()) {
            OnTheGrid(cell);
            return;
        }
        auto* levels = LevelManager::Instance();
        const bool complete = levels && levels->GetLevelObjective().IsLevelObjectiveCompleted();
        // Outside shredder mode a chest whose goal is still open stays in the lane and may be
        // collected later.
        if (!GameConstants::IsShredderMode() && !complete) return;
        // No free cell: the chest goes to the piggy bank.
        _collected = true;
        CollectedBoardObjects::OnPiggyBankChest.Invoke(object->transform().position(), 1);
        object->gameObject().SetActive(false);
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("Level End Chest Is Empty exception ") + e.what());
    }
}

// The cell arrives already claimed, so each way out must either deliver to it or free it.
void LevelEndObjectHandler::OnTheGrid(Grid* cell) {
    LevelObject* object = _levelObject.get();
    const bool shredder = GameConstants::IsShredderMode();
    if (!shredder) {
        auto* levels = LevelManager::Instance();
        if (!levels || !levels->GetLevelObjective().IsLevelObjectiveCompleted()) {
            // The goal is still open: the chest stays in the lane, nothing is saved.
            cell->SetFree();
            return;
        }
    }
    _collected = true;
    CollectedBoardObjects::Deliver(GridObjectType::Chest, BoardChestLevel, cell, *object, _tween, shredder);
}

void LevelEndObjectHandler::OnReset() {
    _collected = false;
    LevelObject* object = _levelObject.get();
    // A chest still active stays in its lane; one switched off, as the piggy bank path does, goes
    // back to the pool.
    if (!object || object->gameObject().activeSelf()) return;
    if (auto* levels = LevelManager::Instance()) levels->ReturnPool(object);
}

void LevelEndObjectHandler::OnDestroy() { _tween.reset(); }
