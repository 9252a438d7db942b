#include "level_play/level_manager.h"

#include "engine/world.h"
#include "foundation/vesk_event.h"
#include "foundation/vesk_game_manager.h"

void LevelManager::Awake() {
    // Analytics asks whoever runs the lane, without an error line when nobody does.
    VeskEvent::SetChallengeLevelSource([] {
        auto* world = engine::World::CurrentOrNull();
        auto* manager = world ? world->FindFirstObjectOfType<LevelManager>() : nullptr;
        return manager && manager->IsChallengeLevel();
    });
}

void LevelManager::Initialize() { _session.ResetData(VeskGameManager::GetLevel()); }

void LevelManager::LoadLoopedLevel(int levelNumber) { Build(levelNumber - 1, false); }

void LevelManager::SpawnChallengeLevel(int, int levelIndex) { Build(levelIndex, true); }

void LevelManager::SpawnPreviousLevel() {
    ++_retryCount;
    ++_buildCount;
    _objective.ResetFinished();
}

void LevelManager::Build(int index, bool challenge) {
    if (index == _levelIndex && challenge == _isChallenge)
        ++_retryCount;
    else
        _retryCount = 0;
    _levelIndex = index;
    _isChallenge = challenge;
    ++_buildCount;
    _objective.ResetFinished();
}
