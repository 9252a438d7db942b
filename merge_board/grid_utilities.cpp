/*
 * Decides what becomes of an object released over a cell. CanObjectSnap runs the hit test and
 * passes a hit to TakeObjectOver, which lets an empty cell take the object through the virtual
 * OnGridSnapped, and otherwise tries a merge first and a switch second. The virtual methods here
 * are the defaults that the cell kinds replace. Two things are kept between calls: the cell's
 * position, and a static count that tells holders of copied hit areas when to copy them again.
 */
#include "merge_board/grid_utilities.h"

#include <exception>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "merge_board/drag_n_drop_object_controller.h"
#include "merge_board/drag_object_utilities.h"
#include "merge_board/grid.h"
#include "merge_board/grid_manager.h"
#include "merge_board/merge_controller.h"
#include "merge_board/table_grid.h"

namespace {

// False as well for a null object, one without a controller and one that is no hook, so callers
// need no checks of their own.
bool IsFreeHook(DragObjectUtilities* obj) {
    DragNDropObjectController* owner = obj ? obj->GetDragNDropObjectController() : nullptr;
    return owner && owner->AsHook() && owner->IsMergable();
}

// The board's own controller comes first, the global instance second; the result can still be
// null, which MergeIfAvailable tests.
MergeController* BoardMergeController() {
    GridManager* board = GridManager::Instance();
    if (MergeController* merge = board ? board->mergeController() : nullptr) return merge;
    return MergeController::Instance();
}

}  // namespace

// Destruction counts too: a later behaviour may get the same address, and a kept hit area must not
// pass for the new one's.
GridUtilities::GridUtilities() { ++_layoutChanges; }
GridUtilities::~GridUtilities() { ++_layoutChanges; }

void GridUtilities::Init(engine::Transform* node, Grid* grid) {
    ++_layoutChanges;
    _node = node ? &node->gameObject() : nullptr;
    _parentGrid = grid;
    // Forgetting the node makes the next hit test read the position anew, even if the new
    // transform matches the old one's address and stamp.
    _keptNode = nullptr;
}

void GridUtilities::SetView(int) {}
void GridUtilities::OnObjectLifted() {}
void GridUtilities::OnObjectDrag(bool) {}
bool GridUtilities::IsControlMaterial() const { return true; }
void GridUtilities::OnCleanUpDragObject(bool) {}
bool GridUtilities::IsSwitchable() const { return true; }

void GridUtilities::OnGridSnapped(DragObjectUtilities*) {
    if (GridManager* board = GridManager::Instance()) board->SaveGridPref();
}

[[gnu::hot]] bool GridUtilities::WasObjectInGrid(DragObjectUtilities* liftedObject) {
    Grid* cell = GetParentGrid();
    // Compared by identity, so an empty cell or an equal object elsewhere answers false and
    // OnObjectLifted is not called.
    if (!cell || !liftedObject || cell->GetCurrentDragObject() != liftedObject) return false;
    OnObjectLifted();
    return true;
}

[[gnu::hot]] bool GridUtilities::CanObjectSnap(DragObjectUtilities* snappedObject) {
    if (!GetTransform() || !GetParentGrid() || !snappedObject) return false;
    // The order matters: TakeObjectOver changes the board, so it must run only after a hit.
    return IsObjectOver(snappedObject) && TakeObjectOver(snappedObject);
}

[[gnu::hot]] bool GridUtilities::TakeObjectOver(DragObjectUtilities* snappedObject) {
    Grid* cell = GetParentGrid();
    if (!GetTransform() || !cell || !snappedObject) return false;
    DragObjectUtilities* held = cell->GetCurrentDragObject();
    // A cell for sale holding nothing has nothing to merge with and switches with nothing.
    if (cell->IsBuyable() && !held) return false;
    // Merge goes first, since a switch would merely exchange a matching pair. A pair that doesn't
    // match leaves MergeIfAvailable before anything has changed. A reserved cell holding nothing
    // fails both, so the object is not taken.
    if (cell->IsBuyable() || held || cell->IsWillFull())
        return MergeIfAvailable(snappedObject) || SwitchPlaces(snappedObject);
    OnGridSnapped(snappedObject);
    return true;
}

// The cell's own stamp: the objects snapped between two drops move other transforms.
void GridUtilities::KeepPosition(const engine::Transform& node, uint64_t stamp) const {
    _keptPosition = node.position();
    _keptNode = &node;
    _keptStamp = stamp;
}

bool GridUtilities::IsObjectOver(const DragObjectUtilities* obj) const {
    SeenPoint seen(obj);
    return IsObjectOver(seen);
}

bool GridUtilities::IsObjectOver(SeenPoint& seen) const {
    engine::Transform* node = GetTransform();
    if (!node || !seen.obj) return false;
    const glm::vec3 cell = CellPosition(*node);
    // The point is taken at this cell's floor height. For cells at heights 0, 0 and 1, a shared
    // SeenPoint works it out twice: the second cell reuses the first one's.
    return m_bound.IsObjectInBound(m_controlArea, cell, seen.At(cell.y));
}

[[gnu::hot]] void GridUtilities::SeenPoint::Take(float floorHeight) {
    seen_ = obj->GetSeenOnFloor(floorHeight);
    floor_ = floorHeight;
    // Needed beside the height: floor_ starts at 0, so a first question for height 0 would
    // otherwise get the initial zero point.
    kept_ = true;
}

[[gnu::hot]] bool GridUtilities::MergeIfAvailable(DragObjectUtilities* snappedObject) {
    Grid* cell = GetParentGrid();
    DragObjectUtilities* currentObject = cell ? cell->GetCurrentDragObject() : nullptr;
    // An object released over its own cell would match itself in type and level, hence the
    // identity test.
    if (!currentObject || currentObject == snappedObject || !IsItemsMergable(snappedObject, currentObject)) return false;
    // A pair at its kind's top level stays as it is.
    if (currentObject->GetLevelOfGridObject() == FindMaxLevelOfGridObject(snappedObject)) return false;
    GridUtilities* former = snappedObject->GetCurrentGridUtilities();
    Grid* formerCell = former ? former->GetParentGrid() : nullptr;
    // Merging onto a locked cell's object opens the cell. This stands below the refusals, so a
    // pair that cannot merge leaves the lock alone.
    cell->SetLock(false);
    // Only board cells are ever locked. A shop cell has no board coordinates, and its unlock
    // would be stored under board cell (0, 0) and open that cell for good.
    if (formerCell && dynamic_cast<TableGrid*>(former)) formerCell->SetLock(false);
    if (formerCell) formerCell->CleanUpDragObject();
    MergeController* merge = BoardMergeController();
    return merge && merge->MergeObjects(currentObject, snappedObject);
}

bool GridUtilities::SwitchPlaces(DragObjectUtilities* snappedObject) {
    try {
        Grid* cell = GetParentGrid();
        // Stricter than a merge, which may happen on a locked or buyable cell.
        if (!cell || cell->IsLock() || cell->IsBuyable()) return false;
        DragObjectUtilities* other = cell->GetCurrentDragObject();
        // A reserved cell that holds nothing yet has nothing to switch with.
        if (!other || other == snappedObject) return false;
        if (snappedObject->GetGridObjectType() == GridObjectType::BubbleOffer ||
            other->GetGridObjectType() == GridObjectType::BubbleOffer)
            return false;
        GridUtilities* former = snappedObject->GetCurrentGridUtilities();
        // The cell's object needs somewhere to go, so a released object that came from no cell
        // cannot switch.
        if (!former || !former->IsSwitchable()) return false;
        for (DragObjectUtilities* obj : {snappedObject, other})
            if (obj->GetGridObjectType() == GridObjectType::Hook && !IsFreeHook(obj)) return false;
        // Each object arrives through the receiving cell's own OnGridSnapped, so both kinds of
        // cell apply their own handling. The controllers are told only after both have landed.
        former->OnGridSnapped(other);
        OnGridSnapped(snappedObject);
        for (DragObjectUtilities* obj : {snappedObject, other})
            if (DragNDropObjectController* owner = obj->GetDragNDropObjectController()) owner->OnSwitchedPlaces();
        return true;
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("[GridUtilities] SwitchPlaces ") + e.what());
        return false;
    }
}

bool GridUtilities::IsItemsMergable(DragObjectUtilities* a, DragObjectUtilities* b) {
    try {
        if (!a || !b) return false;
        // Testing only a's type is enough: a hook against another kind fails IsFreeHook(b), and
        // the reverse pair fails the type comparison below.
        if (a->GetGridObjectType() == GridObjectType::Hook && (!IsFreeHook(a) || !IsFreeHook(b))) return false;
        return a->GetLevelOfGridObject() == b->GetLevelOfGridObject() && a->GetGridObjectType() == b->GetGridObjectType();
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("[GridUtilities] IsItemsMergable ") + e.what());
        return false;
    }
}

int GridUtilities::FindMaxLevelOfGridObject(DragObjectUtilities* obj) {
    GridManager* board = GridManager::Instance();
    // Without a board or object the answer is 0, so the top-level test in MergeIfAvailable then
    // stops only objects of level 0.
    return board && obj ? board->GetMaxLevelObjectType(obj->GetGridObjectType()) : 0;
}
