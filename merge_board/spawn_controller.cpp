#include "merge_board/spawn_controller.h"

#include "foundation/vesk_pref_adapter.h"

int SpawnController::GetMaxHookLevel() { return VeskPrefAdapter::GetInt(MaxLevelPrefKey, 1); }
