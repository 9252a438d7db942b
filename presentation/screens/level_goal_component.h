#pragma once
// The top bar's goal icons: one slot per level-end chest to collect, ticked as they are
// collected. Every objective update of the level redraws all of them.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "level_play/level_objective.h"
#include "presentation/level_objective_component.h"

class LevelGoalComponent : public engine::Component {
public:
    // The first LevelEndChestCount slots show, the rest hide; the first collected ones are
    // ticked (each with its punch again), the others not.
    void Initialize(const LevelObjective& objective);
    int goalCount() const { return _goalCount; }

    // Scene set-up: the icon slots, as many as the largest goal count used.
    void SetObjectiveList(std::vector<LevelObjectiveComponent*> slots);
    std::vector<LevelObjectiveComponent*> objectiveList() const;

private:
    std::vector<engine::Ref<LevelObjectiveComponent>> m_objectiveList;
    int _goalCount = 0;
};
