#pragma once
// Partial: only what the game flow needs so far; the full class comes later.
//
// The top bar's goal icons: one slot per level-end chest to collect.
#include "engine/component.h"
#include "level_play/level_objective.h"

class LevelGoalComponent : public engine::Component {
public:
    void Initialize(const LevelObjective& objective) { _goalCount = objective.LevelEndChestCount; }
    int goalCount() const { return _goalCount; }

private:
    int _goalCount = 0;
};
