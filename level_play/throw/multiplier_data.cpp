/*
 * Picks a level's speed row: from rows at 0, 50 and 20, length 60 gets 20.
 */
#include "level_play/throw/multiplier_data.h"

std::optional<MultiplierData> ChooseMultiplierRow(const MultiplierDataList& table, float length) {
    std::optional<MultiplierData> chosen;
    for (const auto& row : table.MultiplierData)
        if (row.LevelLength <= length) chosen = row;
    return chosen;
}
