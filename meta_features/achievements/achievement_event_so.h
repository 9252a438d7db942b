#pragma once
// One achievement's asset: its progress record, the banner it announces with and the event
// its progress changes raise (the achievement manager evaluates them).
//
//   hookAchievement.SetSprite("grid_hook_7");
//   hookAchievement.InvokeAction(7.f);
#include <string>

#include "engine/event.h"
#include "meta_features/achievements/achievement_progress_data.h"
#include "meta_features/achievements/achievement_remote_data_store.h"
#include "presentation/screens/notification_ui_item.h"

class AchievementEventSO {
public:
    // -1: the stored progress + 1. Stores the value as the progress (record and preference),
    // then raises EventAction.
    void InvokeAction(float value);
    void SetSprite(const std::string& sprite) { UIItem.Sprite = sprite; }
    // The remote entry's banner text and thresholds replace the asset's own.
    void SetRemote(const AchievementRemoteSerializable& remote);
    AchievementType GetAchievementType() const { return ProgressData.m_achievementType; }

    AchievementProgressData ProgressData;
    NotificationUIItem UIItem;
    engine::Event<AchievementProgressData&> EventAction;
};
