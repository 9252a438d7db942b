/*
 * Redraws the goal icons from a level objective in two passes: the first shows the slots in use
 * and clears them, the second ticks the collected ones.
 */
#include "presentation/screens/level_goal_component.h"

#include "engine/game_object.h"

void LevelGoalComponent::Initialize(const LevelObjective& objective) {
    _goalCount = objective.LevelEndChestCount;
    int i = 0;
    for (auto& ref : m_objectiveList) {
        LevelObjectiveComponent* slot = ref.get();
        if (!slot) continue;
        // Empty references do not use up an index. With a goal of 3, the first three live slots
        // show.
        const bool used = i++ < _goalCount;
        slot->gameObject().SetActive(used);
        if (used) slot->Initialize(false);
    }
    const int collected = objective.GetCollectedChestCount();
    i = 0;
    for (auto& ref : m_objectiveList)
        if (LevelObjectiveComponent* slot = ref.get()) slot->Initialize(i++ < collected);
}

void LevelGoalComponent::SetObjectiveList(std::vector<LevelObjectiveComponent*> slots) {
    m_objectiveList.clear();
    for (auto* s : slots) m_objectiveList.emplace_back(s);
}

std::vector<LevelObjectiveComponent*> LevelGoalComponent::objectiveList() const {
    std::vector<LevelObjectiveComponent*> out;
    // A slot that is gone stays in the list as null, so positions match the stored ones.
    for (auto& ref : m_objectiveList) out.push_back(ref.get());
    return out;
}
