#pragma once
// The race's bots as saved ("bot_data_pref") and their remote profiles (BOT_DECISIONS).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json_record.h"

struct BotSerializable {
    std::string botName;
    int botLevel = 0;  // won levels in the race; a catch-up may take it below 0
};

// Always four entries when saved; a free slot is an empty name at level 0.
struct BotSerializableArray {
    std::vector<BotSerializable> botSerializableArray;
};

// One bot's profile; probabilities in percent.
struct BotDecisionSerializable {
    int multipleLevelAmount = 0;
    int timeBasedOffset = 0;
    float multipleLevelProbability = 0.f;
    float levelSuccessProbability = 0.f;
    float levelFailProbability = 0.f;
};

// Entry i is the profile of bot i.
struct BotDecisionSerializableArray {
    std::vector<BotDecisionSerializable> botDecisionSerializableArray;
};

enum class BotRefreshType : int32_t { LevelFail = 0, LevelComplete = 1, SessionStart = 2 };

JSON_RECORD(BotSerializable, botName, botLevel)
JSON_RECORD(BotSerializableArray, botSerializableArray)
JSON_RECORD(BotDecisionSerializable, multipleLevelAmount, timeBasedOffset, multipleLevelProbability,
            levelSuccessProbability, levelFailProbability)
JSON_RECORD(BotDecisionSerializableArray, botDecisionSerializableArray)
