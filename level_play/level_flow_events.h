#pragma once
// Level changes that the screens and tutorial cards show: the level logic and the level
// screens raise them, the game flow's GameEventHandler hands them on. Main thread only.
//
//   LevelFlowEvents::OnObjectiveUpdate.Invoke(levels->GetLevelObjective());
#include <string>

#include "engine/event.h"
#include "level_play/level_objective.h"

struct LevelFlowEvents {
    // The objective of the level shown, or its progress, changed.
    inline static engine::Event<const LevelObjective&> OnObjectiveUpdate;
    // An object kind was unlocked on the success screen: its number and member name.
    inline static engine::Event<int, const std::string&> OnNewItemUnlocked;
};
