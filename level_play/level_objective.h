#pragma once
// A level's goal: how many level-end chests to collect, and the ones collected in the
// current attempt. Only the chest count is part of the level data.
#include <vector>

#include "engine/json_record.h"
#include "engine/object.h"

class LevelObject;

struct LevelObjective {
    int LevelEndChestCount = 1;

    // A new attempt: nothing collected.
    void ResetObjective() { _finishedList.clear(); }
    // Appends a level-end object once and tells the screens; anything else is ignored.
    void AddFinish(LevelObject* levelObject);
    bool IsLevelObjectiveCompleted() const { return GetCollectedChestCount() >= LevelEndChestCount; }
    bool IsMileStone() const { return GetCollectedChestCount() == LevelEndChestCount; }
    int GetCollectedChestCount() const { return static_cast<int>(_finishedList.size()); }
    // The world x of each collected object, truncated, in collection order.
    std::vector<int> GetFinishIndexList() const;
    // When every column has finished: a chest reached without completing the goal counts
    // as standing again.
    void SyncFinalDestroyDecision();

private:
    std::vector<engine::Ref<LevelObject>> _finishedList;
};
JSON_RECORD(LevelObjective, LevelEndChestCount)
