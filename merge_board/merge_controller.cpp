/*
 * Merges two board objects by removing the dragged one and upgrading the other in place.
 * MergeObjects checks both objects and their controllers before it changes anything, sends the
 * event, and for hooks passes the new level to CheckIsMaxMergeLevel, which compares it with a
 * record kept in preferences. Awake loads the threshold from which that record's default is
 * derived.
 */
#include "merge_board/merge_controller.h"

#include "foundation/crash_log_helper.h"
#include "foundation/remote_config_utility.h"
#include "foundation/sdk/params.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_pref_adapter.h"
#include "merge_board/drag_n_drop_object_controller.h"
#include "merge_board/drag_object_utilities.h"
#include "merge_board/grid_manager.h"
#include "merge_board/spawn_controller.h"
#include "presentation/tutorial_finger.h"

void MergeController::Awake() {
    _minMerge = RemoteConfigUtility::GetInstance().GetRemoteIntWithKey(RemoteKey::MERGE_OFFER_LEVEL, _minMerge, true);
}

bool MergeController::MergeObjects(DragObjectUtilities* currentObject, DragObjectUtilities* snappedObject) {
    if (CrashLogHelper::LogWhenNull(currentObject, "currentObject")) return false;
    if (CrashLogHelper::LogWhenNull(snappedObject, "snappedObject")) return false;
    DragNDropObjectController* current = currentObject->GetDragNDropObjectController();
    DragNDropObjectController* snapped = snappedObject->GetDragNDropObjectController();
    if (CrashLogHelper::LogWhenNull(current, "currentObjectDragObjectController")) return false;
    if (CrashLogHelper::LogWhenNull(snapped, "snappedObjectDragObjectController")) return false;

    // Read before the upgrade: the event reports the level merged from, and level + 1 below counts
    // on the old value.
    const GridObjectType type = currentObject->GetGridObjectType();
    const int level = currentObject->GetLevelOfGridObject();
    Params p = Params::New();
    p.Set("ObjectsType", ToString(type)).Set("ObjectsLevel", level);
    VeskEvent::Event("on_merge", &p);

    // A merge tutorial pointing at the dragged object is done.
    if (TutorialFinger* finger = TutorialFinger::Of(gameObject().world())) finger->CheckMerge(&snapped->transform());
    // Must follow the tutorial check, which still needs the dragged object's transform.
    snapped->DestroyThis();
    if (GridManager* board = GridManager::Instance()) board->UpgradeDragObject(currentObject);
    if (type == GridObjectType::Hook) CheckIsMaxMergeLevel(level + 1);
    OnMerged.Invoke(SpawnController::GetMaxHookLevel());
    return true;
}

void MergeController::CheckIsMaxMergeLevel(int newLevel) {
    // With _minMerge 5 and nothing stored, the default 4 stops a merge to level 4 and lets one to
    // level 5 through; the next merge to level 5 stops at the stored 5.
    if (VeskPrefAdapter::GetInt(MaxMergePref, _minMerge - 1) >= newLevel) return;
    VeskPrefAdapter::SetInt(MaxMergePref, newLevel);
    OnMergeOfferOpened.Invoke(newLevel);
}
