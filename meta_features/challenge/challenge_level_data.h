#pragma once
// The challenge table (remote CHALLENGE_DATA, resource "CHALLENGE_DATA"). A challenge's
// order is its place in the list counted from 1; cards, prefs and analytics name it by that.
#include <vector>

#include "engine/json_record.h"

struct ChallengeLevelData {
    // The player's level number from which the card can be bought.
    int unlockLevel = 0;
    // The level data's id of the lane.
    int levelId = 0;
    // Gold; 0 makes the card free.
    int cost = 0;
    // Gold before the multiplier.
    int rewardAmount = 0;
};
JSON_RECORD(ChallengeLevelData, unlockLevel, levelId, cost, rewardAmount)

struct ChallengeLevelSerializableList {
    std::vector<ChallengeLevelData> challengeLevelSerializableList;
};
JSON_RECORD(ChallengeLevelSerializableList, challengeLevelSerializableList)
