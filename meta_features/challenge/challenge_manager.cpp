#include "meta_features/challenge/challenge_manager.h"

#include <utility>

#include "foundation/game_session.h"
#include "foundation/sdk/params.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_pref_adapter.h"
#include "level_play/level_flow_events.h"
#include "level_play/level_manager.h"
#include "merge_board/incremental/incremental_canvas_controller.h"
#include "meta_features/challenge/challenge_success_canvas.h"
#include "monetization/ad_entry/no_ads_ui_controller.h"
#include "presentation/screens/piggy_bank_canvas_controller.h"
#include "presentation/ui_manager.h"

namespace {

// The current world's game flow; a missing one is logged.
IGameFlow* GameFlow() {
    GameSession* session = GameSession::Current();
    return session ? session->Flow() : nullptr;
}

}  // namespace

void ChallengeManager::SpawnChallengeLevel(int level, int order) {
    auto* levels = LevelManager::Instance();
    levels->SpawnChallengeLevel(level, order + LevelManager::ChallengeIndexBase);
    LevelFlowEvents::OnObjectiveUpdate.Invoke(levels->GetLevelObjective());
    _failCount = 0;
}

void ChallengeManager::OnChallengeCompleted(int level, std::function<void()> action) {
    const int order = level - LevelManager::ChallengeIndexBase;
    VeskPrefAdapter::SetInt(CompleteLevelPref + std::to_string(order), 1);
    Params p;
    p.Set("challenge_level", order);
    VeskEvent::Event("challenge_level_completed", &p);

    auto finish = [action = std::move(action)] {
        if (IGameFlow* flow = GameFlow()) flow->OnLevelInitialized();
        if (action) action();
        if (auto* upgrade = UiManager::Get<IncrementalCanvasController>()) upgrade->Show();
        if (auto* piggy = UiManager::Get<PiggyBankCanvasController>()) piggy->SendCollectedAmountEvent(true);
    };
    if (auto* screen = UiManager::Get<ChallengeSuccessCanvas>())
        screen->Show(finish);
    else
        finish();
}

void ChallengeManager::OnChallengeFailed(int levelIndex) {
    Params p;
    p.Set("challenge_level", levelIndex - LevelManager::ChallengeIndexBase);
    VeskEvent::Event("challenge_level_failed", &p);
    ++_failCount;
    if (_failCount % 3 != 0) return;
    if (GameSession* session = GameSession::Current(); session && session->Flow()) session->SetDragEnable(false);
    if (auto* noAds = UiManager::Get<NoAdsUiController>()) noAds->Hide();
}
