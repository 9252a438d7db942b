#pragma once
// The level-won reward table (remote LEVEL_END_MONEY_DATA): money and gold at level 0 and
// how much either grows every so many levels.
#include "engine/json_record.h"

struct LevelEndMoney {
    int StartMoney = 100;
    int MoneyIncrease = 50;
    int LevelFrequency = 5;
    int StartGold = 2;
    int GoldIncrease = 1;
    int GoldFrequency = 10;

    // Start + increase x (level / frequency), whole numbers; a frequency of 0 never grows.
    int MoneyAt(int level) const { return StartMoney + MoneyIncrease * Steps(level, LevelFrequency); }
    int GoldAt(int level) const { return StartGold + GoldIncrease * Steps(level, GoldFrequency); }

private:
    static int Steps(int level, int frequency) { return frequency == 0 ? 0 : level / frequency; }
};
JSON_RECORD(LevelEndMoney, StartMoney, MoneyIncrease, LevelFrequency, StartGold, GoldIncrease, GoldFrequency)
