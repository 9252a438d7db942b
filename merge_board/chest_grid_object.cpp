/*
 * Handles taps on a chest, each of which tries to give one prize. OnTap checks for room, OnPrize
 * rolls, lowers the record's hitCount and has the prize spawned, and SnapBack returns a chest that
 * stays to its cell, which also saves the board. When OnPrize fails, it restores the count and
 * leaves the snap back to OnTap.
 */
#include "merge_board/chest_grid_object.h"

#include "engine/time.h"
#include "merge_board/board_feedback.h"
#include "merge_board/chest_prize_controller.h"
#include "merge_board/drag_object_utilities.h"
#include "merge_board/grid.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"
#include "merge_board/grid_utilities.h"

int ChestGridObject::prizesLeft() const {
    const GridObjectSerializable* record = GetSerializable();
    return record ? record->hitCount : 0;
}

void ChestGridObject::Touched() { _lastTouchTime = engine::Time::unscaledTime(); }

bool ChestGridObject::CanTouch() {
    const float now = engine::Time::unscaledTime();
    // A negative time means not touched yet. After a touch at 10.0, one at 10.1 is refused and
    // does not restart the 0.2 second wait.
    if (_lastTouchTime >= 0.f && now - _lastTouchTime < DoubleTouchDisabler) return false;
    _lastTouchTime = now;
    return true;
}

void ChestGridObject::OnTap() {
    GridManager* board = GridManager::Instance();
    if (!board || !GetGridObjectSerializable()) return;
    board->OnResetGridModels(m_dragObjectUtilities.get());
    GridController* cells = board->gridController();
    // The last prize needs no free cell because it takes the chest's own, so a full board stops
    // only chests with two or more left.
    if (prizesLeft() > 1 && !(cells && cells->IsAnyGridAvailable())) {
        BoardFeedback::HoverText(NoSpaceText);
        SnapBack();
        return;
    }
    if (!OnPrize()) SnapBack();
}

bool ChestGridObject::OnPrize() {
    GridManager* board = GridManager::Instance();
    ChestPrizeController* prizes = board ? board->chestPrizeController() : nullptr;
    // Rolled before anything changes, so an empty roll has nothing to undo.
    const auto prize = prizes ? prizes->Roll(GetLevel()) : std::nullopt;
    if (!prize || prize->level <= 0) return false;
    GridObjectSerializable* record = GetGridObjectSerializable();
    Grid* cell = BoardCell();
    PlayParticle();
    if (--record->hitCount > 0) {
        if (prizes->Give(*prize, nullptr)) {
            SnapBack();
            return true;
        }
        ++record->hitCount;
        return false;
    }
    // The last prize takes the chest's cell; should it not come, the chest stays.
    _currentGridUtilities->OnObjectLifted();
    if (prizes->Give(*prize, cell)) {
        DestroyThis();
        board->SaveGridPref();
        return true;
    }
    // The count was already lowered, so the one prize is put back.
    record->hitCount = 1;
    return false;
}

void ChestGridObject::SnapBack() {
    // The cell takes it again: its look, its place and the board's save (the prizes left).
    if (GridUtilities* home = _currentGridUtilities) home->OnGridSnapped(m_dragObjectUtilities.get());
}
