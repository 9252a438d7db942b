/*
 * Joins hook levels into text and answers lookups and random draws over the booster tables.
 */
#include "dev_tools/capture/simulation_records.h"

#include "foundation/extensions/random_extensions.h"

namespace {

std::string Join(const std::vector<int>& levels) {
    std::string text;
    // The comma goes before every entry but the first: 3, 1, 2 gives "3,1,2", and an empty list
    // gives empty text.
    for (size_t i = 0; i < levels.size(); ++i) text += (i ? "," : "") + std::to_string(levels[i]);
    return text;
}

}  // namespace

void SimulationLevelData::SetHookLevel(const std::vector<int>& levels) { hookLevels = Join(levels); }

void SimulationLevelData::SetHookLevel2(const std::optional<std::vector<int>>& levels) {
    if (levels) hookLevels2 = Join(*levels);
}

int BoosterDataSo::GetCount() const {
    // An empty table has nothing to draw from, so it is answered before the weighted pick.
    if (weightDataList.empty()) return 0;
    return RandomExtensions::GetRandomItemByRatio(weightDataList, [](const WeightDataInt& w) { return w.weight; }).value;
}

float BoosterDataSo::GetRandomRange() const {
    return RandomExtensions::Range(boosterMinMaxPosition.x, boosterMinMaxPosition.y);
}

const BoosterDataSo* BoostersSo::GetBoosterData(::ObjectType type) const {
    // The first match wins over later duplicates. The pointer leads into the vector, so it must
    // not be kept across changes to the list.
    for (const auto& b : boosters)
        if (b.boosterType == type) return &b;
    return nullptr;
}
