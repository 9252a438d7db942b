#pragma once
// The bubble offers' table (BUBBLE_OFFER_DATA): when bubbles come, how long they stay, how
// far below the player's best hook an offered hook lies, and the other objects a level
// offer may show instead, with their weights.
#include <random>
#include <utility>
#include <vector>

#include "engine/json_record.h"
#include "merge_board/grid_object_type.h"

struct BubbleRandomData {
    int level = 1;
    GridObjectType gridObjectType = GridObjectType::Hook;
    // A weight in percent.
    float probability = 0.f;
};
JSON_RECORD(BubbleRandomData, level, gridObjectType, probability)

struct BubbleOfferData {
    int duration = 5;
    int startLevel = 5;
    int showFrequency = 3;
    int failCount = 2;
    int offerLevelDifferenceMin = 1;
    int offerLevelDifferenceMax = 2;
    int mergeOfferLevel = 8;
    float mergeOfferProbability = 0.2f;
    float hookProbability = 0.f;
    std::vector<BubbleRandomData> BubbleRandomDatas;

    // A whole number from offerLevelDifferenceMin to offerLevelDifferenceMax inclusive (a
    // reversed range gives its lower end).
    int GetOfferLevelDifference(std::mt19937& random) const;
    // The row a roll r (0 to 99) picks: rows by weight, highest first (equal weights keep
    // their order), the first whose running sum reaches r; past the sum, the lightest row.
    // Null for an empty table.
    const BubbleRandomData* PickRandom(int r) const;
};
JSON_RECORD(BubbleOfferData, duration, startLevel, showFrequency, failCount, offerLevelDifferenceMin,
            offerLevelDifferenceMax, mergeOfferLevel, mergeOfferProbability, hookProbability, BubbleRandomDatas)
