#include "merge_board/table_grid.h"

#include "engine/transform.h"
#include "merge_board/board_feedback.h"
#include "merge_board/drag_n_drop_object_controller.h"
#include "merge_board/drag_object_utilities.h"
#include "merge_board/grid.h"
#include "merge_board/grid_model_controller.h"
#include "presentation/haptic_manager.h"

void TableGrid::OnObjectLifted() {
    Grid* cell = GetParentGrid();
    if (!cell) return;
    if (GridModelController* view = cell->gridModelController()) view->ClearLevelView();
    cell->SetCurrentGridObject(nullptr);
}

void TableGrid::OnObjectDrag(bool active) {
    Grid* cell = GetParentGrid();
    GridModelController* view = cell ? cell->gridModelController() : nullptr;
    if (!view) return;
    // The object left the cell (merged, sold or moved away): no drag look to end on it.
    if (!active && !cell->GetCurrentDragObject()) return;
    view->SetGridGrey(active);
}

[[gnu::hot]] void TableGrid::OnGridSnapped(DragObjectUtilities* snappedObject) {
    Grid* cell = GetParentGrid();
    engine::Transform* node = GetTransform();
    if (!cell || !node || !snappedObject) return;
    if (GridModelController* view = cell->gridModelController()) view->ShowSnapped(snappedObject);
    HapticManager::Light();
    cell->SetCurrentGridObject(snappedObject);
    // The owner read once for the former cell and the new one, again only after a former cell
    // was told (which may end it).
    DragNDropObjectController* owner = snappedObject->GetDragNDropObjectController();
    // A shop cell learns that its offer was placed.
    if (GridUtilities* former = owner ? owner->GetCurrentGridUtilities() : nullptr; former && former != this) {
        former->OnCleanUpDragObject(false);
        owner = snappedObject->GetDragNDropObjectController();
    }
    if (owner) owner->SetCurrentGridUtilities(this);
    snappedObject->OnSnapped(node->position());
    GridUtilities::OnGridSnapped(snappedObject);
}
