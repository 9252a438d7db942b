/*
 * Moves collected objects to the merge board while a saved record covers the time in between.
 * Deliver adds a record, lets the object land at once or after its jump, and removes the record
 * once PlaceOnBoard has succeeded; PlacePending works through the records that are left. No list
 * is kept in memory: each change reads the saved one, alters it and writes it back whole.
 */
#include "level_play/throw/collected_board_objects.h"

#include <algorithm>
#include <memory>

#include "engine/log.h"
#include "engine/transform.h"
#include "foundation/data_manager.h"
#include "foundation/vesk_pref_adapter.h"
#include "level_play/objects/level_object.h"
#include "merge_board/grid.h"
#include "merge_board/grid_controller.h"
#include "merge_board/grid_manager.h"

PendingBoardObjectList CollectedBoardObjects::Read() { return DataManager::GetPref<PendingBoardObjectList>(PendingPref); }

void CollectedBoardObjects::Write(const PendingBoardObjectList& list) {
    VeskPrefAdapter::SetString(PendingPref, engine::ToJsonText(list));
    // Saved at once, so the record does not depend on a later save.
    VeskPrefAdapter::Save();
}

int CollectedBoardObjects::Add(GridObjectType type, int level, int x, int z) {
    auto list = Read();
    // The counter is saved with the list and only grows, so an id is not reused: after 1 and 2,
    // removing 1 still makes the next one 3.
    const int id = list.NextId++;
    list.Pending.push_back({id, type, level, x, z});
    Write(list);
    return id;
}


// The -1 stands for no reserved cell; PlacePending looks up a cell only when GridX is 0 or more.
void CollectedBoardObjects::Keep(GridObjectType type, int level) { Add(type, level, -1, -1); }

void CollectedBoardObjects::Remove(int id) {
    auto list = Read();
    auto it = std::remove_if(list.Pending.begin(), list.Pending.end(),
                             [id](const PendingBoardObject& p) { return p.Id == id; });
    // An unknown id leaves the saved list untouched.
    if (it == list.Pending.end()) return;
    list.Pending.erase(it, list.Pending.end());
    Write(list);
}

bool CollectedBoardObjects::PlaceOnBoard(GridObjectType type, int level, Grid* cell) {
    auto* board = GridManager::Instance();
    GridController* cells = board ? board->gridController() : nullptr;
    if (!board || !cells) return false;
    // The reservation is lifted first, so that the check below can accept the cell.
    if (cell) cell->SetFree();
    // Something else may have taken the cell meanwhile (a drop, a spawn).
    if (!cell || !cell->IsGridAvailable()) cell = cells->GetAvailableGrid();
    if (!cell) return false;
    board->SpawnGridObject(type, level, cell);
    board->SaveGridPref();
    return true;
}

void CollectedBoardObjects::Deliver(GridObjectType type, int level, Grid* cell, LevelObject& object,
                                    engine::TweenRef& jump, bool shredderMode) {
    // Without a cell nothing is recorded and the object is left as it is.
    if (!cell) return;
    const int id = Add(type, level, cell->GridX, cell->GridZ);
    engine::Ref<LevelObject> ref(&object);
    engine::Ref<Grid> cellRef(cell);
    // The record goes only if a place was found; otherwise it stays for PlacePending. The level
    // object is hidden in both cases.
    auto land = [ref, cellRef, type, level, id] {
        if (PlaceOnBoard(type, level, cellRef.get())) Remove(id);
        if (auto* o = ref.get()) o->gameObject().SetActive(false);
    };
    if (!shredderMode) {
        land();
        return;
    }
    jump.Kill();
    // Shared by the copies of the callback, so the landing runs once even if OnKill is called
    // again.
    auto landed = std::make_shared<bool>(false);
    // OnKill as well: a jump cut short (the object reset or gone) must still land.
    jump = engine::TweenRef(engine::Tweens::Jump(object.transform(), cell->transform().position(), JumpPower, 1,
                                                 JumpDuration)
                                .OnKill([landed, land] {
                                    if (*landed) return;
                                    *landed = true;
                                    land();
                                }));
}

void CollectedBoardObjects::PlacePending() {
    auto list = Read();
    if (list.Pending.empty()) return;
    auto* board = GridManager::Instance();
    GridController* cells = board ? board->gridController() : nullptr;
    if (!cells) return;
    std::vector<PendingBoardObject> left;
    for (const auto& p : list.Pending) {
        Grid* cell = p.GridX >= 0 ? cells->GetGridByXZ(p.GridX, p.GridZ) : nullptr;
        if (cell && !cell->IsGridAvailable()) cell = nullptr;
        if (!cell) cell = cells->GetAvailableGrid();
        if (!cell) {
            // No free cell for this one: it goes back into the saved list under its old id.
            left.push_back(p);
            continue;
        }
        board->SpawnGridObject(p.ObjectType, p.Level, cell);
        engine::Log::Info("Collected " + ToString(p.ObjectType) + " of level " + std::to_string(p.Level) +
                          " placed on the board after a restart");
    }
    // The board is saved before the shortened list, so no record is dropped ahead of its board
    // object.
    board->SaveGridPref();
    list.Pending = std::move(left);
    Write(list);
}
