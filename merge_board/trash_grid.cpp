/*
 * Sells a dropped object in a set order: its former cell is told it was trashed, its owner sells
 * it, then the base handling runs.
 */
#include "merge_board/trash_grid.h"

#include "merge_board/drag_n_drop_object_controller.h"
#include "merge_board/drag_object_utilities.h"

void TrashGrid::OnGridSnapped(DragObjectUtilities* snappedObject) {
    if (!snappedObject) return;
    if (GridUtilities* former = snappedObject->GetCurrentGridUtilities()) former->OnCleanUpDragObject(true);
    if (DragNDropObjectController* owner = snappedObject->GetDragNDropObjectController()) owner->Sell();
    GridUtilities::OnGridSnapped(snappedObject);
}
