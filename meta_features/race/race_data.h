#pragma once
// The race's tunables (remote RACE_DATA, else the resource of that name). The JSON names are
// the remote table's own, misspelt first-place field included.
#include "engine/json_record.h"

struct RaceData {
    int OfferFirstLevel = 0;
    int OfferLevelPeriod = 0;
    int OfferRejectLevelPeriod = 0;
    int RaceDurationInSec = 0;
    int RaceLevelCount = 0;
    int FirsPlaceReward = 0;
    int SecondPlaceReward = 0;
    int ThirdPlaceReward = 0;
};
JSON_RECORD(RaceData, OfferFirstLevel, OfferLevelPeriod, OfferRejectLevelPeriod, RaceDurationInSec, RaceLevelCount,
            FirsPlaceReward, SecondPlaceReward, ThirdPlaceReward)
