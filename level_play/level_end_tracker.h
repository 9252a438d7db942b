#pragma once
// The unlock steps of the level-won screen: for each kind of a remote list
// (LEVEL_END_OBJECT_LIST, integer kinds separated by ";"), the first position in the level
// order whose level places that kind. Built once from the level order and the level data;
// asked for the step to show every time a level is won.
//
//   tracker->Initialize(levels->levelOrder(), levels->levelData());
//   const LevelEndProgressionData* step = tracker->GetCurrentProgression();
#include <map>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "level_play/level_data.h"
#include "level_play/level_end_progression_data.h"

class LevelEndTracker : public engine::Component {
public:
    // Any fault while building is logged and leaves no steps.
    void Initialize(const std::vector<int>& levelOrder, const LevelData& levelData);
    bool initialized() const { return _initialized; }

    // The kinds to track; nothing for a blank list, {CarBase_1x1} (logged) for one that
    // does not parse.
    static std::optional<std::vector<ObjectType>> ReadRemote();
    // Level id -> the first listed kind its objects place, walking the order; each find
    // uses up one listing of the kind. Throws when a level id would get a second kind.
    static std::map<int, ObjectType> GetFirstAppearanceDict(const LevelData& levelData,
                                                            const std::vector<int>& levelOrder,
                                                            std::vector<ObjectType>& levelObjectArray);
    // One step per order position whose level has a recorded kind.
    static std::vector<LevelEndProgressionData> GetLevelEndProgressionData(
        const std::vector<int>& levelOrder, const std::map<int, ObjectType>& firstAppearanceDict);

    // The step for the current level number; built from the level manager first when
    // nobody initialised the tracker.
    const LevelEndProgressionData* GetCurrentProgression();
    // The last step whose start is below level; null when none.
    const LevelEndProgressionData* GetProgressionData(int level) const;

    const std::vector<LevelEndProgressionData>& steps() const { return _levelEndProgressionData; }

private:
    std::vector<LevelEndProgressionData> _levelEndProgressionData;
    bool _initialized = false;
};
