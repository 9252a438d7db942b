#pragma once
// The board's remote tables: rows by player level (GRID_ROW_LENGHT, used only by the old
// row rule), cash money factors by cash level (CASH_GRID_MONEY) and the player level from
// which the chest and cash merge tutorials show (MERGE_TUTORIAL_LEVEL).
#include <set>
#include <vector>

#include "engine/json_record.h"

struct RemoteGridRowLengthByLevelData {
    int Level = 0;
    int RowLength = 0;
};
JSON_RECORD(RemoteGridRowLengthByLevelData, Level, RowLength)

// Entries in ascending Level order.
struct RemoteGridData {
    std::vector<RemoteGridRowLengthByLevelData> RowLengthByLevelData;
};
JSON_RECORD(RemoteGridData, RowLengthByLevelData)

struct CashGridMoney {
    int level = 0;
    // Multiplies the current hook price.
    int times = 0;
};
JSON_RECORD(CashGridMoney, level, times)

struct CashGridMoneyList {
    std::vector<CashGridMoney> m_cashGridMoneyList;
};
JSON_RECORD(CashGridMoneyList, m_cashGridMoneyList)

class GridDataStore {
public:
    // Reads the three remote values; row lengths outside what the board can play are
    // clamped to it, with one warning line.
    void Init();
    // The RowLength of the last entry whose Level is at most level; 2, with an error
    // line, when there is none.
    int GetRowLengthByLevel(int level) const;
    // The times of the first entry of that cash level. A level the table lacks is worth 0
    // and logs once per level.
    int GetCashMoneyByLevel(int gridObjectLevel) const;
    bool HasCashMoneyRow(int gridObjectLevel) const;

    RemoteGridData RemoteData;
    ::CashGridMoneyList CashGridMoneyTable;
    int TutorialShowLevel = 5;

private:
    void ClampRowLengths();
    mutable std::set<int> _missingCashLevels;
};
