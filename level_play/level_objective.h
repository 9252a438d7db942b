#pragma once
// Partial: only what the game flow needs so far; the full class comes later.
//
// A level's goal: how many level-end chests to collect, and where the collected ones lay.
#include <vector>

struct LevelObjective {
    int LevelEndChestCount = 1;

    // The integer world x of each collected level-end object, in collection order.
    std::vector<int> GetFinishIndexList() const { return _finishedXList; }
    void AddFinished(int worldX) { _finishedXList.push_back(worldX); }
    void ResetFinished() { _finishedXList.clear(); }

private:
    std::vector<int> _finishedXList;
};
