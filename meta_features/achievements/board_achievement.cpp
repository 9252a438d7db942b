/*
 * Feeds board spawns into the hook achievement. The constructor fills in default thresholds and
 * text, Start hands the asset to the manager, and each spawn above the stored best becomes a
 * report.
 */
#include "meta_features/achievements/board_achievement.h"

#include "merge_board/grid_manager.h"
#include "merge_board/grid_object_data_list_so.h"
#include "meta_features/achievements/achievement_manager.h"

BoardAchievement::BoardAchievement() : _asset(std::make_shared<AchievementEventSO>()) {
    _asset->ProgressData.m_achievementType = AchievementType::NewHook;
    _asset->ProgressData.SuccessValues = {3.f, 5.f, 7.f, 10.f, 13.f, 16.f, 20.f};
    _asset->UIItem.Text = DefaultText;
}

void BoardAchievement::OnEnable() {
    // Dropping the old subscription first keeps a repeated enable from handling each spawn twice.
    _tokens.Clear();
    engine::Ref<BoardAchievement> self(this);
    _tokens += GridManager::OnGridObjectSpawned.Subscribe([self](GridObjectType type, int level) {
        if (self) self->OnSpawn(type, level);
    });
}

void BoardAchievement::Start() {
    if (auto* manager = AchievementManager::Instance()) manager->Register(_asset);
}

void BoardAchievement::OnSpawn(GridObjectType type, int level) {
    if (static_cast<float>(level) <= _asset->ProgressData.GetPref()) return;
    // The picture is set before the report, since the report may show the banner at once.
    if (auto* board = GridManager::Instance())
        if (const GridObjectData* row = board->GetGridObjectLevel(type, level)) _asset->SetSprite(row->GridObjectSprite);
    _asset->InvokeAction(static_cast<float>(level));
}
