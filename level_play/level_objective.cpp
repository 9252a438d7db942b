/*
 * Keeps the chests collected in an attempt, where the length of the list alone decides whether the
 * goal is met.
 */
#include "level_play/level_objective.h"

#include <algorithm>

#include "engine/transform.h"
#include "foundation/extensions/math_extensions.h"
#include "level_play/level_flow_events.h"
#include "level_play/objects/level_object.h"

void LevelObjective::AddFinish(LevelObject* levelObject) {
    if (!levelObject || !levelObject->IsLevelEnd()) return;
    const bool listed = std::any_of(_finishedList.begin(), _finishedList.end(),
                                    [levelObject](const engine::Ref<LevelObject>& r) { return r.get() == levelObject; });
    // Leaving before the event means a chest reported twice neither counts twice nor notifies the
    // listeners again.
    if (listed) return;
    _finishedList.emplace_back(levelObject);
    LevelFlowEvents::OnObjectiveUpdate.Invoke(*this);
}

std::vector<int> LevelObjective::GetFinishIndexList() const {
    std::vector<int> xs;
    xs.reserve(_finishedList.size());
    // A collected chest destroyed since still counts; its place is no longer known.
    for (const auto& r : _finishedList) xs.push_back(r ? MathExtensions::ClampToInt(r->transform().position().x) : 0);
    return xs;
}

void LevelObjective::SyncFinalDestroyDecision() {
    // Read once, so every chest gets the same verdict.
    const bool completed = IsLevelObjectiveCompleted();
    for (const auto& r : _finishedList)
        if (r) r->SyncFinalDestroyDecision(completed);
}
