/*
 * Hands a level's objective to the goal component under the top bar, and does nothing when either
 * the screen or the component is absent.
 */
#include "foundation/game_event_handler.h"

#include "presentation/level_goal_component.h"
#include "presentation/screens/top_bar_canvas_controller.h"
#include "presentation/ui_manager.h"

void GameEventHandler::OnObjectiveUpdate(const LevelObjective& objective) {
    auto* topBar = UiManager::Get<TopBarCanvasController>();
    if (!topBar) return;
    if (auto* goal = topBar->GetComponentInChildren<LevelGoalComponent>(true)) goal->Initialize(objective);
}
