#pragma once
// Carries out a merge on the board: the analytics event, the upgrade of the object in
// place, the record level that opens the merge offer, and the merge bubble offer's chance.
//
//   if (merge->MergeObjects(cellObject, dragged)) ...
//   auto t = MergeController::OnMergeOfferOpened.Subscribe([](int level) { ... });
#include "engine/event.h"
#include "foundation/scene_singleton.h"

class DragObjectUtilities;

class MergeController : public SceneSingleton<MergeController> {
public:
    static constexpr const char* MaxMergePref = "MaxMerge";

    // A hook merge reached a new record level from MERGE_OFFER_LEVEL on: the merge offer
    // opens for that level.
    inline static engine::Event<int> OnMergeOfferOpened;
    // After every merge, with the best hook level: the chance of a merge bubble offer.
    inline static engine::Event<int> OnMerged;

    // currentObject (the cell's) becomes one level higher; snappedObject (the dragged one)
    // leaves the board. False, with a line naming what is missing, when either is absent.
    bool MergeObjects(DragObjectUtilities* currentObject, DragObjectUtilities* snappedObject);
    // Hooks only: a level above the stored record ("MaxMerge", default MERGE_OFFER_LEVEL - 1)
    // becomes the record and opens the merge offer.
    void CheckIsMaxMergeLevel(int newLevel);

    int minMerge() const { return _minMerge; }

protected:
    // Reads MERGE_OFFER_LEVEL.
    void Awake() override;

private:
    int _minMerge = 5;
};
