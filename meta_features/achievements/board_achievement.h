#pragma once
// The board's hook achievement: its asset is registered on the board's first frame, and
// every object the board spawns above the achievement's stored progress is reported as the
// new progress, with that object's picture for the banner.
#include <memory>

#include "engine/event.h"
#include "foundation/scene_singleton.h"
#include "merge_board/grid_object_type.h"
#include "meta_features/achievements/achievement_event_so.h"

class BoardAchievement : public SceneSingleton<BoardAchievement> {
public:
    // What the asset carries before the remote table overrides it.
    static constexpr const char* DefaultText = "New hook level unlocked!";

    BoardAchievement();

    void OnEnable() override;
    void OnDisable() override { _tokens.Clear(); }
    void Start() override;

    // A board object of that kind and level was spawned.
    void OnSpawn(GridObjectType type, int level);

    AchievementEventSO& asset() { return *_asset; }

private:
    std::shared_ptr<AchievementEventSO> _asset;
    engine::EventTokens _tokens;
};
