/*
 * Handles the shop cell's side of a drag: the offer lifted out, snapped in or cleaned up, and the
 * plate shown behind it. The handlers look up the parent Grid anew at each call and keep its
 * current object in step, cleared on lift and set on snap. Without a parent they change nothing,
 * and the clean-up logs it.
 */
#include "merge_board/shop_grid.h"

#include <exception>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "merge_board/board_analytics.h"
#include "merge_board/board_feedback.h"
#include "merge_board/drag_n_drop_object_controller.h"
#include "merge_board/drag_object_utilities.h"
#include "merge_board/grid.h"
#include "merge_board/grid_model_controller.h"
#include "presentation/haptic_manager.h"

void ShopGrid::SetViews(engine::GameObject* defaultView, engine::GameObject* lockedView,
                        engine::GameObject* specialView) {
    m_defaultView = defaultView;
    m_lockedView = lockedView;
    m_specialView = specialView;
}

// A number outside the three known views leaves every plate off.
void ShopGrid::SetView(int view) {
    engine::GameObject* shown = nullptr;
    switch (view) {
        case Default: shown = m_defaultView.get(); break;
        case Locked: shown = m_lockedView.get(); break;
        case Special: shown = m_specialView.get(); break;
        default: break;
    }
    // The view kept on is not switched off and on again: each level start redraws the row,
    // and a bare plate's switch wakes nothing but costs a walk of its parts.
    for (auto* other : {m_defaultView.get(), m_lockedView.get(), m_specialView.get()})
        if (other && other != shown) other->SetActive(false);
    if (shown) shown->SetActive(true);
}

void ShopGrid::OnObjectLifted() {
    Grid* cell = GetParentGrid();
    if (!cell) return;
    if (GridModelController* view = cell->gridModelController()) view->SetActiveGridBg(false, nullptr);
    // The cell counts as empty while its object is in the hand; OnGridSnapped fills it again.
    cell->SetCurrentGridObject(nullptr);
}

void ShopGrid::OnObjectDrag(bool active) {
    if (Grid* cell = GetParentGrid()) cell->SetDragMaterial(active);
}

void ShopGrid::OnGridSnapped(DragObjectUtilities* snappedObject) {
    Grid* cell = GetParentGrid();
    engine::Transform* node = GetTransform();
    // Checked before anything changes, so a missing part cannot leave a half-finished snap.
    if (!cell || !node || !snappedObject) return;
    // The board cell's snap look in one call: the same parts, then SetDragMaterial(false)'s
    // SetGridGrey(false), with the object's record read once.
    if (GridModelController* view = cell->gridModelController()) view->ShowSnapped(snappedObject);
    HapticManager::Light();
    // The links are set both ways, cell to object and object to this cell, before OnSnapped and
    // the base handler run, so both find them in place.
    cell->SetCurrentGridObject(snappedObject);
    snappedObject->SetCurrentGridUtilities(this);
    snappedObject->OnSnapped(node->position());
    GridUtilities::OnGridSnapped(snappedObject);
}

void ShopGrid::OnCleanUpDragObject(bool isTrash) {
    // An exception ends here with a log line; the steps after the throw are skipped, so the plate
    // may stay as it was.
    try {
        Grid* cell = GetParentGrid();
        if (!cell) {
            engine::Log::Exception("Parent Grid is NULL");
            return;
        }
        // Fetched before CleanUpDragObject, because the sale event and the turn back to 0 need the
        // offer while the cell still has it.
        DragObjectUtilities* offer = cell->GetCurrentDragObject();
        // Only a trashed offer is reported as sold; other clean-ups send no event.
        if (isTrash && offer) {
            DragNDropObjectController* owner = offer->GetDragNDropObjectController();
            if (const GridObjectSerializable* record = owner ? owner->GetSerializable() : nullptr)
                VeskEvent::SendShopItemSoldEvent(*record);
        }
        if (offer) offer->SetRotationY(0);
        cell->CleanUpDragObject();
        GridModelController* view = cell->gridModelController();
        if (!view) {
            engine::Log::Exception("GridModelController is NULL");
            return;
        }
        view->SetActiveGridBg(false, nullptr);
        // The Locked or Special plate goes with the offer, leaving the plain one.
        SetView(Default);
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
}
