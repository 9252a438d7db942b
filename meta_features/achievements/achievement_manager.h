#pragma once
// The achievements: registered assets are watched, and each progress change that reaches
// the next threshold is announced on the notification banner with "achievement_completed".
// Switched by the remote ACHIEVEMENT_ENABLE; while off nothing registers, so reports only
// store their progress and the thresholds passed meanwhile are announced, one a report,
// once it is on again. Adds the dump key "achievements" while it lives.
//
//   AchievementManager::Instance()->Register(hookAchievement);
#include <memory>
#include <vector>

#include "engine/event.h"
#include "foundation/scene_singleton.h"
#include "meta_features/achievements/achievement_event_so.h"
#include "meta_features/achievements/achievement_remote_data_store.h"

class NotificationCanvasController;

class AchievementManager : public SceneSingleton<AchievementManager> {
public:
    struct Announcement {
        AchievementType type;
        int level;
    };

    // The remote switch and table.
    void Awake() override;
    void OnDestroy() override;

    // Only while enabled: the remote entry of the asset's type (if any) replaces its text
    // and thresholds, and its progress changes are evaluated from now on.
    void Register(std::shared_ptr<AchievementEventSO> asset);

    bool enabled() const { return _enabled; }
    const std::vector<Announcement>& announcements() const { return _announcements; }
    const AchievementRemoteDataStore& dataStore() const { return _dataStore; }

private:
    void OnProgress(AchievementProgressData& data);
    NotificationCanvasController* Banner();

    bool _enabled = true;
    AchievementRemoteDataStore _dataStore;
    std::vector<std::shared_ptr<AchievementEventSO>> _assets;
    std::vector<AchievementProgressData*> _progressData;
    std::vector<Announcement> _announcements;
    engine::Ref<NotificationCanvasController> _banner;
    engine::EventTokens _tokens;
};
